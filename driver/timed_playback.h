// Timed macros in the driver: the six buttons' macros of the table in use (common/timed_macro.h),
// played by the timeline's stepper (common/macro_timeline.h) in place of their ten-step records.
// They come with IOCTL_SET_TIMED_MACROS for the table that follows it: a table whose bytes are not
// the ones the set names plays its ten-step records, as does every table sent without a set.
//
// Kept beside the driver's state record, whose layout stays the original's.
#pragma once

#include <cstdint>

#include "common/timed_macro_control.h"
#include "common/macro_timeline.h"
#include "driver/hold_state.h"

struct TimedPlayback {
  TimedMacroSet staged{};  // the last set sent, waiting for its table
  std::uint32_t stagedCheck = 0;
  bool stagedValid = false;
  TimedMacroSet active{};                     // the table in use's
  bool playing = false;                       // currentRecord plays active.macro[currentRecord - 4]
  TimedCursor cursor;                         // its next moment
  std::uint32_t countdown = 0;                // ticks until that moment (0: due in this tick)
  std::uint32_t periodMs = 1;                 // the platform's tick, for the waits
  std::uint8_t heldMouse[kHoldButtons] = {};  // buttons a held chord keeps down
};
