// A session's held-input value, of any length and content, as the next host or the installer's
// helper reads it. Checked: a record is taken only whole (written again it gives the same bytes),
// anything else reads as nothing held and releases nothing; what is released is exactly what the
// record holds, and only when its writer is gone.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "common/held_input.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

bool Runs(const HeldInputWriter& /*writer*/, void* context) {
  return *static_cast<bool*>(context);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  bool writerRuns = (in.Byte() & 1) != 0;
  HeldInputWriter self;
  self.processId = in.Word();
  const std::vector<std::uint8_t> value = in.Take(in.left());
  const auto length = static_cast<std::uint32_t>(value.size());

  HeldInputWriter writer;
  HeldInput held;
  const bool parsed = ParseHeldInputRecord(value.data(), length, &writer, &held);
  if (parsed) {
    const HeldInputRecord again = MakeHeldInputRecord(writer, held);
    FUZZ_CHECK(length == sizeof again && std::memcmp(&again, value.data(), sizeof again) == 0);
    FUZZ_CHECK((held.mouseButtons & ~kHeldMouseMask) == 0);
    FUZZ_CHECK(!held.key(0) && !held.key(0x80));
  } else {
    FUZZ_CHECK(held.empty() && writer == HeldInputWriter{});
  }

  HeldInput release;
  const HeldReplay replay =
      DecideHeldReplay(value.data(), length, self, Runs, &writerRuns, &release);
  if (replay == HeldReplay::kRelease) {
    FUZZ_CHECK(parsed && !writerRuns && !(writer == self) && release == held && !held.empty());
  } else {
    FUZZ_CHECK(release.empty());
    FUZZ_CHECK(replay != HeldReplay::kNone || !parsed);
    FUZZ_CHECK(replay != HeldReplay::kClear || (parsed && held.empty() && !writerRuns));
  }
  return 0;
}
