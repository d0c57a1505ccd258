// The simulator's script reader on any text; a short script that parses is also played against the
// example table. Checked: a parsed script is in time order within its limits, ends no earlier
// than its last event, and a refused one says on which line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "simulator/script.h"
#include "simulator/simulation.h"
#include "simulator/table_file.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

constexpr std::uint32_t kPlayedMs = 600;  // longer scripts are only parsed

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const ScriptResult result = ParseScript(text);
  if (!result.ok) {
    FUZZ_CHECK(result.error.compare(0, 5, "line ") == 0);
    return 0;
  }
  const Script& script = result.script;
  FUZZ_CHECK(script.untilMs <= kMaxScriptMs);
  std::uint32_t last = 0;
  for (const ScriptEvent& e : script.events) {
    FUZZ_CHECK(e.ms >= last && e.ms <= script.untilMs);
    last = e.ms;
    if (e.action == ScriptAction::kAxis) {
      FUZZ_CHECK(e.index >= 0 && e.index <= 3 && e.reads <= kMaxAxisReads);
    } else {
      FUZZ_CHECK(e.index >= 1 && e.index <= 4);
    }
    FUZZ_CHECK(e.line >= 1);
  }
  if (script.untilMs <= kPlayedMs) {
    std::size_t lines = 0;
    RunSimulation(ExampleTable(), script, [&](const std::string& line) {
      FUZZ_CHECK(!line.empty());
      ++lines;
    });
    (void)lines;
  }
  return 0;
}
