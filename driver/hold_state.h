// Keys held while the button is held. A button set to hold plays its record as a tap does, but
// the key-up of its last chord waits until a poll sees the button up; until then the chord is
// down and the record is finished, so other buttons play meanwhile. A key that some held chord
// keeps down is left out of every other pass (its key-down would repeat it, its key-up would
// let it go under the holding button), and a chord coming up lets go only of the keys no other
// held chord keeps.
//
// Kept beside the driver's state record, whose layout stays the original's.
#pragma once

#include <cstdint>

#include "common/macro_table.h"

inline constexpr std::uint32_t kHoldButtons = 8;  // button bits 0-7, records 4-11
inline constexpr std::uint32_t kHoldMask = (1u << kHoldButtons) - 1;

struct HoldState {
  std::uint32_t holdButtons = 0;  // bit b: button b holds (IOCTL_SET_HOLD_BUTTONS)
  std::uint32_t buttonsDown = 0;  // bit b: button b was down at the last poll that reported it
  std::uint32_t heldButtons = 0;  // bit b: the last chord of record b + 4 is down, held
  // bit b: its chord was let go while the button stayed down (a new table, output off): until a
  // poll sees it up, it is that same press, not a new one
  std::uint32_t letGo = 0;
  std::uint8_t heldCount[kHoldButtons] = {};             // bytes of each held chord
  std::uint8_t heldKeys[kHoldButtons][kSlotBytes] = {};  // each held chord as make codes
};
static_assert(sizeof(HoldState) == 88);

// Copies `codes` (a pass, 0xE0 prefixes included) to `out` without the keys that a held chord of
// the buttons in `keeping` holds; returns the bytes copied (at most `count`).
std::uint32_t LeaveOutHeldKeys(const HoldState& hold, std::uint32_t keeping,
                               const std::uint8_t* codes, std::uint32_t count, std::uint8_t* out);

// The last step of a record that has keys, or -1 when none has: the chord a hold keeps down.
std::int32_t LastKeyedStep(const MacroRecord& record, std::int32_t stepCount);
