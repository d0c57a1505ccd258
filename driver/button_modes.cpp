// The shift set and the button modes: what a press plays and how often (driver/mode_state.h).
#include <cstring>

#include "common/byte_check.h"
#include "common/shift_set_control.h"
#include "driver/driver.h"

void JoystickDriver::SetShift(bool down) {
  const std::uint32_t saved = platform_.MaskInterrupts();
  modes_.shiftDown = down;
  platform_.RestoreInterrupts(saved);
}

ButtonModeEntry JoystickDriver::ModeFor(bool shifted, std::uint32_t button) const {
  if (button < static_cast<std::uint32_t>(kTimedButtons) && modes_.modesActive) {
    return modes_.modes.entry[shifted ? 1 : 0][button];
  }
  // Without modes sent for the table, the hold choices are set 0's modes; the shift set taps.
  const bool holds = !shifted && (hold_.holdButtons & (1u << button)) != 0;
  return MakeModeEntry(holds ? ButtonMode::kHold : ButtonMode::kTap);
}

bool JoystickDriver::HoldsChord(std::uint32_t bit) const {
  return (((modes_.pressHold & hold_.buttonsDown) | modes_.toggleHeld) & bit) != 0;
}

std::uint32_t JoystickDriver::TakePresses(std::uint32_t pressed, std::uint32_t released) {
  std::uint32_t ending = 0;
  for (std::uint32_t b = 0; b < kHoldButtons; ++b) {
    const std::uint32_t bit = 1u << b;
    if ((released & bit) != 0) {
      modes_.pressHold &= ~bit;
      if ((modes_.toggleRepeat & bit) == 0) {
        modes_.repeating &= ~bit;  // a repeat while held ends at the release
        modes_.due &= ~bit;
      }
    }
    if ((pressed & bit) == 0) {
      continue;
    }
    if (((modes_.toggleHeld | modes_.toggleRepeat) & bit) != 0) {
      // The press after a toggle's only ends it: what it holds comes up, no play starts.
      modes_.toggleHeld &= ~bit;
      modes_.toggleRepeat &= ~bit;
      modes_.repeating &= ~bit;
      modes_.due &= ~bit;
      modes_.pressHold &= ~bit;
      modes_.noRepeat |= bit;
      if ((hold_.heldButtons & bit) != 0) {
        ReleaseHolds(bit);
      }
      ending |= bit;
      continue;
    }
    // A table without a shift set (an earlier profile) plays as it always did, shift or not.
    const bool shifted = modes_.shiftDown && modes_.shifted.present != 0 &&
                         b < static_cast<std::uint32_t>(kTimedButtons);
    modes_.pressShifted = shifted ? modes_.pressShifted | bit : modes_.pressShifted & ~bit;
    const ButtonModeEntry entry = ModeFor(shifted, b);
    // A press that can play nothing (output off, a shifted button without a macro) starts no
    // toggle or repeat: it would keep the host ticking for nothing.
    const bool plays = state_.macroEnable != 0 && (!shifted || (modes_.shifted.present & bit) != 0);
    const ButtonMode mode = plays ? ModeOf(entry) : ButtonMode::kTap;
    modes_.pressHold = mode == ButtonMode::kHold ? modes_.pressHold | bit : modes_.pressHold & ~bit;
    modes_.noRepeat = mode != ButtonMode::kTap ? modes_.noRepeat | bit : modes_.noRepeat & ~bit;
    if (mode == ButtonMode::kToggleHold) {
      modes_.toggleHeld |= bit;
    }
    if (ModeRepeats(mode)) {
      if (mode == ButtonMode::kToggleRepeat) {
        modes_.toggleRepeat |= bit;
      }
      StartRepeat(b, IntervalMsOf(entry));
    }
  }
  return ending;
}

void JoystickDriver::StartRepeat(std::uint32_t button, std::uint32_t intervalMs) {
  const std::uint32_t bit = 1u << button;
  modes_.repeating |= bit;
  modes_.placed &= ~bit;
  modes_.due &= ~bit;
  modes_.intervalMs[button] = intervalMs < kMinRepeatMs ? kMinRepeatMs : intervalMs;
}

void JoystickDriver::PlaceRepeats(std::int32_t record) {
  const std::int32_t button = record - 4;
  if (button < 0 || button >= static_cast<std::int32_t>(kHoldButtons)) {
    return;
  }
  const std::uint32_t bit = 1u << button;
  if ((modes_.repeating & ~modes_.placed & bit) != 0) {
    modes_.placed |= bit;
    modes_.nextPlaceMs[button] = platform_.Milliseconds() + modes_.intervalMs[button];
  }
}

namespace {

// Whether `nowMs` is past the tick before the one nearest to `placeMs`: the play goes at the
// first tick that is less than half a period before its place (wrap-safe).
bool PlaceDue(std::uint32_t nowMs, std::uint32_t placeMs, std::uint32_t periodMs) {
  return static_cast<std::int32_t>(nowMs + periodMs / 2 - placeMs) >= 0;
}

}  // namespace

std::uint32_t JoystickDriver::TicksToNextPlace() const {
  const std::uint32_t period = timed_.periodMs == 0 ? 1 : timed_.periodMs;
  const std::uint32_t now = platform_.Milliseconds();
  std::uint32_t ticks = 0xFFFFFFFFu;
  for (std::uint32_t b = 0; b < kHoldButtons; ++b) {
    const std::uint32_t bit = 1u << b;
    if ((modes_.repeating & bit) == 0) {
      continue;
    }
    if ((modes_.placed & bit) == 0 || PlaceDue(now, modes_.nextPlaceMs[b], period)) {
      return 0;
    }
    // The first tick at or past (place - period / 2), counted from the next one.
    const std::uint32_t left = modes_.nextPlaceMs[b] - period / 2 - now;
    const std::uint32_t until = (left + period - 1) / period;
    ticks = until - 1 < ticks ? until - 1 : ticks;
  }
  return ticks == 0xFFFFFFFFu ? 0 : ticks;
}

void JoystickDriver::CountRepeats() {
  const std::uint32_t period = timed_.periodMs == 0 ? 1 : timed_.periodMs;
  const std::uint32_t now = platform_.Milliseconds();
  std::uint32_t due = 0;
  for (std::uint32_t b = 0; b < kHoldButtons; ++b) {
    const std::uint32_t bit = 1u << b;
    if ((modes_.repeating & modes_.placed & bit) != 0 &&
        PlaceDue(now, modes_.nextPlaceMs[b], period)) {
      due |= bit;
      // The next place from this one's, not from now: the plays keep to their grid.
      modes_.nextPlaceMs[b] += modes_.intervalMs[b];
      if (PlaceDue(now, modes_.nextPlaceMs[b], period)) {
        modes_.nextPlaceMs[b] = now + modes_.intervalMs[b];  // a long stall: start over from now
      }
    }
  }
  if (due == 0) {
    return;
  }
  // A play still queued or running when the next is due is followed by it, once.
  const std::uint32_t saved = platform_.MaskInterrupts();
  modes_.due |= due;
  state_.triggerBits |= modes_.due << 4;
  platform_.RestoreInterrupts(saved);
  ScanTriggers();
}

void JoystickDriver::EndModes() {
  const std::uint32_t saved = platform_.MaskInterrupts();
  modes_.toggleHeld = 0;
  modes_.toggleRepeat = 0;
  modes_.repeating = 0;
  modes_.placed = 0;
  state_.triggerBits &= ~(modes_.due << 4);
  modes_.due = 0;
  platform_.RestoreInterrupts(saved);
}

bool JoystickDriver::StageShiftSet(const void* input, std::uint32_t size) {
  const std::uint32_t saved = platform_.MaskInterrupts();
  modes_.stagedValid = ParseShiftSetControl(input, size, modes_.stagedModes, modes_.stagedShifted,
                                            modes_.stagedCheck);
  platform_.RestoreInterrupts(saved);
  return modes_.stagedValid;
}

void JoystickDriver::TakeStagedShiftSet() {
  // Called masked, with the new table in place and nothing playing from the old set.
  modes_.modesActive =
      modes_.stagedValid && modes_.stagedCheck == ByteCheck(&state_.macroTable, sizeof(MacroTable));
  if (modes_.modesActive) {
    std::memcpy(&modes_.modes, &modes_.stagedModes, sizeof modes_.modes);
    std::memcpy(&modes_.shifted, &modes_.stagedShifted, sizeof modes_.shifted);
  } else {
    std::memset(&modes_.modes, 0, sizeof modes_.modes);
    std::memset(&modes_.shifted, 0, sizeof modes_.shifted);
  }
  modes_.stagedValid = false;
}
