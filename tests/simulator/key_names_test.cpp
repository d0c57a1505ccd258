#include "simulator/key_names.h"
#include "simulator/pass_format.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct NamesCase {
  std::vector<std::uint8_t> bytes;
  const char* names;
};

TEST(KeyNames, NamesMakeAndBreakCodesAndExtendedKeys) {
  const NamesCase cases[] = {
      {{0x1D, 0x2E}, "Ctrl C"},
      {{0x9D, 0xAE}, "Ctrl C"},  // break codes name the same keys
      {{0xE0, 0x1D}, "RCtrl"},
      {{0xE0, 0x9D}, "RCtrl"},
      {{0x38, 0xE0, 0x38}, "Alt RAlt"},
      {{0x2A, 0x36}, "Shift RShift"},
      {{0x1C, 0xE0, 0x1C}, "Enter NumEnter"},
      {{0x47, 0xE0, 0x47}, "Num7 Home"},  // the prefix alone tells these apart
      {{0x53, 0xE0, 0x53}, "Num. Delete"},
      {{0xE0, 0x48, 0xE0, 0x50, 0xE0, 0x4B, 0xE0, 0x4D}, "Up Down Left Right"},
      {{0xE0, 0x52, 0xE0, 0x49, 0xE0, 0x51, 0xE0, 0x4F}, "Insert PgUp PgDn End"},
      {{0xE0, 0x35, 0x35, 0xE0, 0x5B}, "Num/ / LWin"},
      {{0x01, 0x02, 0x0B, 0x0E, 0x0F, 0x39}, "Esc 1 0 Backspace Tab Space"},
      {{0x10, 0x1E, 0x2C, 0x32}, "Q A Z M"},
      {{0x3B, 0x44, 0x57, 0x58}, "F1 F10 F11 F12"},
      {{0x00, 0x55, 0x59, 0xE0, 0x60}, "?00 ?55 ?59 ?E0:60"},  // nothing is hidden
      {{0x1D, 0xE0}, "Ctrl ?E0"},                              // a prefix with no key after it
  };
  for (const NamesCase& c : cases) {
    EXPECT_EQ(KeyNames(c.bytes.data(), c.bytes.size()), c.names) << c.names;
  }
}

struct PassCase {
  std::uint64_t tick;
  std::vector<std::uint8_t> bytes;
  const char* line;
};

TEST(FormatPass, ShowsTickDirectionBytesAndNames) {
  const PassCase cases[] = {
      {124, {0x1D, 0x2E}, "tick 124  124 ms  down  1D 2E   Ctrl C"},
      {132, {0x9D, 0xAE}, "tick 132  132 ms  up    9D AE   Ctrl C"},
      // The direction comes from the key byte, not from the E0 prefix in front of it.
      {7, {0xE0, 0x1D}, "tick 7  49 ms  down  E0 1D   RCtrl"},
      {15, {0xE0, 0x9D}, "tick 15  105 ms  up    E0 9D   RCtrl"},
  };
  for (const PassCase& c : cases) {
    const std::uint64_t ms = c.tick == 7 || c.tick == 15 ? c.tick * 7 : c.tick;  // 7 ms ticks
    EXPECT_EQ(FormatPass(c.tick, ms, c.bytes.data(), c.bytes.size()), c.line);
  }
}

}  // namespace
