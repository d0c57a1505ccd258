// A player's ".hold" side file read back: any bytes beside any profile image. Checked: only a
// whole record of this version, for this very image, gives choices, and only the panels' bits;
// what a record built for the image says comes back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "common/profiles/hold_file.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  ProfileFile profile{};
  const std::size_t image = in.Word16() % (sizeof profile + 1);
  in.Fill(&profile, image < in.left() ? image : in.left());
  const std::vector<std::uint8_t> bytes = in.Take(in.left());

  const std::uint32_t holds = ParseHoldFile(bytes.data(), bytes.size(), profile);
  FUZZ_CHECK((holds & ~kHoldPanelMask) == 0);
  if (holds != 0) {
    const HoldFileRecord built = BuildHoldFile(holds, profile);
    FUZZ_CHECK(bytes.size() == sizeof built);
    FUZZ_CHECK(std::memcmp(bytes.data(), &built, sizeof built) == 0);
  }
  const std::uint32_t wanted = bytes.empty() ? 0 : bytes[0];
  const HoldFileRecord record = BuildHoldFile(wanted, profile);
  FUZZ_CHECK(ParseHoldFile(reinterpret_cast<const std::uint8_t*>(&record), sizeof record,
                           profile) == (wanted & kHoldPanelMask));
  return 0;
}
