// IOCTL_SET_TIMED_MACROS's input: the six buttons' timed macros for the table that follows it,
// named by a check of that table's 2912 bytes (common/byte_check.h).
#pragma once

#include <cstdint>

#include "common/macro_side_data.h"
#include "common/macro_table.h"

// IOCTL_SET_TIMED_MACROS's input.
struct TimedMacroControl {
  std::uint8_t tableCheck[4];  // ByteCheck of the 2912-byte table that follows, little-endian
  std::uint8_t reserved[4];    // 0
  TimedMacroSet set;           // only present macros hold bytes, each valid
};
static_assert(sizeof(TimedMacroControl) == 8 + sizeof(TimedMacroSet));

// The control's input checked, its set copied into `set` (in place: the set is too large for a
// driver's stack) and its table check into `tableCheck`. True when it is a whole control whose
// set is valid; false with `set` empty otherwise.
bool ParseTimedControl(const void* input, std::uint32_t size, TimedMacroSet& set,
                       std::uint32_t& tableCheck);
// A control for `set` before `table`.
void BuildTimedControl(const TimedMacroSet& set, const MacroTable& table, TimedMacroControl& out);
