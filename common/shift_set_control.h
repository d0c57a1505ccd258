// IOCTL_SET_SHIFT_SET's input: the modes of both sets' buttons and the shift set's timed macros
// for the table that follows it, named by a check of that table's 2912 bytes, as
// IOCTL_SET_TIMED_MACROS names its set.
#pragma once

#include <cstdint>

#include "common/button_modes.h"
#include "common/macro_side_data.h"
#include "common/macro_table.h"

struct ShiftSetControl {
  std::uint8_t tableCheck[4];  // ByteCheck of the 2912-byte table that follows, little-endian
  std::uint8_t reserved[4];    // 0
  ButtonModes modes;           // valid
  TimedMacroSet shifted;       // only present macros hold bytes, each valid
};
static_assert(sizeof(ShiftSetControl) == 8 + 48 + sizeof(TimedMacroSet));

// The control's input checked, its parts copied out (in place: they are too large for a driver's
// stack). True when it is a whole control with valid modes and set; false with `modes` all kTap
// and `shifted` empty otherwise.
bool ParseShiftSetControl(const void* input, std::uint32_t size, ButtonModes& modes,
                          TimedMacroSet& shifted, std::uint32_t& tableCheck);
// A control for `modes` and `shifted` before `table`; invalid modes go as all kTap.
void BuildShiftSetControl(const ButtonModes& modes, const TimedMacroSet& shifted,
                          const MacroTable& table, ShiftSetControl& out);
