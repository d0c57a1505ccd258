// Names that come from outside and decide which process a program talks to or ends: the pipe name
// a user's settings publish for the host, a pipe name given to a client, and the program paths
// the stop helper compares. Checked besides the sanitizers: a published name is tried only in the
// host's own form for its session, before the plain name; a plain name's session builds that name
// back; two paths are the same either way round, and a path is its own same once it is a path.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/driver_pipe_name.h"
#include "installer/path_case.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const std::uint32_t session = input.Byte() < 128 ? input.Byte() : input.Word();
  const std::size_t split = input.Byte();
  const auto rest = input.Take(input.left());
  const std::string whole(rest.begin(), rest.end());
  const std::string a = whole.substr(0, split < whole.size() ? split : whole.size());
  const std::string b = whole.substr(a.size());

  // The registry and the programs hand these over as C strings: up to the first zero byte.
  const std::string text = whole.c_str();
  std::string names[2];
  const int count = PipeNamesToTry(session, text.c_str(), names);
  const std::string plain = DriverPipeName(session);
  if (count < 1 || count > 2 || names[count - 1] != plain) {
    std::abort();
  }
  if (count == 2 && (names[0] != text || text.rfind(plain + ".", 0) != 0 ||
                     text.size() != plain.size() + 1 + kPipeSuffixBytes * 2)) {
    std::abort();
  }
  std::uint32_t parsed = 0;
  if (PlainPipeSession(text.c_str(), &parsed) && DriverPipeName(parsed) != text) {
    std::abort();
  }

  const bool same = SamePath(a, b);
  if (same != SamePath(b, a) || (same && !SamePath(a, a))) {
    std::abort();
  }
  return 0;
}
