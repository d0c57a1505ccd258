// Side data of timed macros read back: any bytes beside any base bytes. Checked: what reads gives
// only valid macros of the six buttons, and written again beside the same base it reads the same;
// a set built from the input's own bytes reads back as built, its invalid macros left out. The
// shift set and the modes alike: what reads is valid and reads again as read when written back.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "common/macro_side_data.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  std::uint8_t base[64];
  const std::size_t baseSize = in.Byte() % (sizeof base + 1);
  in.Fill(base, baseSize);
  const std::vector<std::uint8_t> bytes = in.Take(in.left());

  TimedMacroSet set;
  std::vector<std::uint8_t> again(kSideDataWrittenMax);
  if (ParseSideData(bytes.data(), bytes.size(), base, baseSize, set)) {
    FUZZ_CHECK((set.present & ~0x3Fu) == 0);
    for (int b = 0; b < kTimedButtons; ++b) {
      FUZZ_CHECK((set.present & (1u << b)) != 0 ? TimedMacroValid(set.macro[b])
                                                : set.macro[b].stepCount == 0);
    }
    const std::size_t n = BuildSideData(set, base, baseSize, again.data());
    TimedMacroSet reread;
    FUZZ_CHECK(ParseSideData(again.data(), n, base, baseSize, reread));
    FUZZ_CHECK(std::memcmp(&reread, &set, sizeof set) == 0);
  } else {
    FUZZ_CHECK(set.present == 0);
  }

  TimedMacroSet first;
  ShiftSideData shift;
  const bool whole = ParseSideData(bytes.data(), bytes.size(), base, baseSize, first, shift);
  FUZZ_CHECK(whole == ParseSideData(bytes.data(), bytes.size(), base, baseSize, set));
  if (whole) {
    FUZZ_CHECK((shift.shifted.present & ~0x3Fu) == 0);
    FUZZ_CHECK(!shift.hasModes || ButtonModesValid(shift.modes));
    for (int b = 0; b < kTimedButtons; ++b) {
      FUZZ_CHECK((shift.shifted.present & (1u << b)) != 0 ? TimedMacroValid(shift.shifted.macro[b])
                                                          : shift.shifted.macro[b].stepCount == 0);
    }
    const std::size_t n = BuildSideData(first, shift, base, baseSize, again.data());
    FUZZ_CHECK(n <= kSideDataWrittenMax);
    TimedMacroSet firstAgain;
    ShiftSideData shiftAgain;
    FUZZ_CHECK(ParseSideData(again.data(), n, base, baseSize, firstAgain, shiftAgain));
    FUZZ_CHECK(std::memcmp(&firstAgain, &first, sizeof first) == 0);
    FUZZ_CHECK(std::memcmp(&shiftAgain.shifted, &shift.shifted, sizeof shift.shifted) == 0);
    FUZZ_CHECK(shiftAgain.hasModes == shift.hasModes);
    FUZZ_CHECK(std::memcmp(&shiftAgain.modes, &shift.modes, sizeof shift.modes) == 0);
  } else {
    FUZZ_CHECK(first.present == 0 && shift.shifted.present == 0 && !shift.hasModes);
  }

  // The input's bytes as a set of macros, some of them invalid.
  TimedMacroSet built{};
  if (!bytes.empty()) {
    std::memcpy(&built, bytes.data(), bytes.size() < sizeof built ? bytes.size() : sizeof built);
  }
  const std::size_t n = BuildSideData(built, base, baseSize, again.data());
  FUZZ_CHECK(n <= kSideDataWrittenMax);
  TimedMacroSet reread;
  FUZZ_CHECK(ParseSideData(again.data(), n, base, baseSize, reread));
  for (int b = 0; b < kTimedButtons; ++b) {
    const bool kept = (built.present & (1u << b)) != 0 && TimedMacroValid(built.macro[b]);
    FUZZ_CHECK(((reread.present >> b) & 1u) == (kept ? 1u : 0u));
    if (kept) {
      FUZZ_CHECK(std::memcmp(&reread.macro[b], &built.macro[b], sizeof(TimedMacro)) == 0);
    }
  }
  return 0;
}
