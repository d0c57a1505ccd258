// Timed macros played on the tick: the stepper says what each moment does and how many ticks the
// next one comes after; the tick counts them down, so a wait costs one comparison a tick (and the
// driver host skips the ticks of a long one, IdleTicks).
#include "driver/timed_playback.h"

#include <cstring>

#include "common/byte_check.h"
#include "driver/driver.h"
#include "driver/pass_byte.h"

const TimedMacro* JoystickDriver::TimedMacroOf(std::int32_t record, bool shifted) const {
  const std::int32_t button = record - 4;
  const TimedMacroSet& set = shifted ? modes_.shifted : timed_.active;
  if (button < 0 || button >= kTimedButtons || (set.present & (1u << button)) == 0) {
    return nullptr;
  }
  return &set.macro[button];
}

void JoystickDriver::SetTickPeriod(std::uint32_t periodMs) {
  const std::uint32_t saved = platform_.MaskInterrupts();
  timed_.periodMs = periodMs == 0 ? 1 : periodMs;
  platform_.RestoreInterrupts(saved);
}

std::uint32_t JoystickDriver::IdleTicks() const {
  // The ticks before the next moment, or the next repeat's place, do nothing but count. A queued
  // record, a ten-step record and a repeat's play not yet queued need the next tick.
  if (state_.pendingRecord != kNoRecord || modes_.due != 0 ||
      (state_.currentRecord != kNoRecord && !timed_.playing)) {
    return 0;
  }
  std::uint32_t idle = 0xFFFFFFFFu;
  if (timed_.playing) {
    idle = timed_.countdown > 1 ? timed_.countdown - 1 : 0;
  }
  if (modes_.repeating != 0) {
    const std::uint32_t place = TicksToNextPlace();
    idle = place < idle ? place : idle;
  }
  return idle == 0xFFFFFFFFu ? 0 : idle;
}

void JoystickDriver::SkipTicks(std::uint32_t ticks) {
  const std::uint32_t saved = platform_.MaskInterrupts();
  const std::uint32_t idle = SkippableTicks();
  timed_.countdown -= ticks < idle ? ticks : idle;
  platform_.RestoreInterrupts(saved);
}

bool JoystickDriver::StageTimedMacros(const void* input, std::uint32_t size) {
  // The tick never reads the staged set; the table's replacement takes it, masked.
  const std::uint32_t saved = platform_.MaskInterrupts();
  timed_.stagedValid = ParseTimedControl(input, size, timed_.staged, timed_.stagedCheck);
  platform_.RestoreInterrupts(saved);
  return timed_.stagedValid;
}

void JoystickDriver::TakeStagedTimedMacros() {
  // Called masked, with the new table in place and nothing playing from the old set.
  const bool match =
      timed_.stagedValid && timed_.stagedCheck == ByteCheck(&state_.macroTable, sizeof(MacroTable));
  if (match) {
    std::memcpy(&timed_.active, &timed_.staged, sizeof timed_.active);
  } else {
    std::memset(&timed_.active, 0, sizeof timed_.active);
  }
  timed_.stagedValid = false;
}

void JoystickDriver::AdvanceTimed(const TimedMacro& macro) {
  if (timed_.countdown != 0 && --timed_.countdown != 0) {
    return;
  }
  // Moments due in the same tick follow each other in it; each moves the cursor on, so the loop
  // ends within the macro's steps.
  for (;;) {
    const TimedMoment moment = NextTimedMoment(macro, timed_.periodMs, timed_.cursor);
    if (moment.kind == MomentKind::kEnd) {
      EndTimedPlay();
      return;
    }
    const TimedStep& step = macro.step[moment.step];
    if (moment.kind == MomentKind::kPress) {
      ForceTimedPass(step, false);
    } else if (moment.kind == MomentKind::kRelease) {
      if (HoldTimedChord(macro, moment.step)) {
        return;
      }
      ForceTimedPass(step, true);
    }
    if (moment.nextTicks != 0) {
      timed_.countdown = moment.nextTicks;
      return;
    }
  }
}

void JoystickDriver::EndTimedPlay() {
  timed_.playing = false;
  modes_.playingShifted = false;
  timed_.cursor = TimedCursor{};
  timed_.countdown = 0;
  state_.stepIndex = 0;
  state_.currentRecord = kNoRecord;
}

void JoystickDriver::ForceTimedPass(const TimedStep& step, bool up) {
  const std::uint32_t count = step.keyCount < kSlotBytes ? step.keyCount : kSlotBytes;
  // Shift+click: the keys go down before the button and come up after it.
  if (up && step.mouse != 0) {
    ForceMouseLeavingHeld({0, step.mouse, 0, 0});
  }
  if (count != 0) {
    for (std::uint32_t i = 0; i < count; ++i) {
      state_.keyBuffer[i] = PassByte(step.keys[i], up);
    }
    ForceKeys(count);
  }
  if (!up && step.mouse != 0) {
    ForceMouseLeavingHeld({step.mouse, 0, 0, 0});
  }
  if (!up && step.wheel != 0) {
    platform_.ForceMouse({0, 0, step.wheel, 0});
  }
}

std::uint8_t JoystickDriver::HeldMouse() const {
  std::uint8_t held = 0;
  for (std::uint32_t b = 0; b < kHoldButtons; ++b) {
    if ((hold_.heldButtons & (1u << b)) != 0) {
      held = static_cast<std::uint8_t>(held | timed_.heldMouse[b]);
    }
  }
  return held;
}

void JoystickDriver::ForceMouseLeavingHeld(MouseAction action) {
  const std::uint8_t held = HeldMouse();
  action.press = static_cast<std::uint8_t>(action.press & ~held);
  action.release = static_cast<std::uint8_t>(action.release & ~held);
  if (action.press != 0 || action.release != 0 || action.wheel != 0) {
    platform_.ForceMouse(action);
  }
}

bool JoystickDriver::HoldTimedChord(const TimedMacro& macro, std::uint16_t step) {
  const std::int32_t button = state_.currentRecord - 4;
  if (button < 0 || button >= static_cast<std::int32_t>(kHoldButtons)) {
    return false;
  }
  const std::uint32_t bit = 1u << button;
  if (!HoldsChord(bit) || state_.macroEnable == 0 || HeldStepOf(macro) != step) {
    return false;
  }
  const TimedStep& chord = macro.step[step];
  const std::uint32_t count = chord.keyCount < kSlotBytes ? chord.keyCount : kSlotBytes;
  for (std::uint32_t i = 0; i < count; ++i) {
    hold_.heldKeys[button][i] = PassByte(chord.keys[i], false);
  }
  hold_.heldCount[button] = static_cast<std::uint8_t>(count);
  timed_.heldMouse[button] = chord.mouse;
  hold_.heldButtons |= bit;
  EndTimedPlay();
  if (state_.triggerBits != 0) {
    ScanTriggers();
  }
  return true;
}

void JoystickDriver::StopTimedPlay() {
  // Masked: the tick must not take the queued record up between the stores.
  const std::uint32_t saved = platform_.MaskInterrupts();
  if (timed_.playing) {
    ReleaseTimedChord();
    state_.stepIndex = 0;
    state_.currentRecord = kNoRecord;
  }
  if (modes_.pendingShifted || TimedMacroOf(state_.pendingRecord, false) != nullptr) {
    state_.pendingRecord = kNoRecord;
    modes_.pendingShifted = false;
  }
  platform_.RestoreInterrupts(saved);
}

void JoystickDriver::ReleaseTimedChord() {
  // A chord pressed and not yet let go is down in the inputs: dropping the play without its
  // release would leave it so. Between chords (a wait) nothing of the play is down.
  if (!timed_.playing) {
    return;
  }
  const TimedMacro* macro = TimedMacroOf(state_.currentRecord, modes_.playingShifted);
  if (macro != nullptr && timed_.cursor.phase == TimedPhase::kRelease &&
      timed_.cursor.step < kMaxTimedSteps) {
    ForceTimedPass(macro->step[timed_.cursor.step], true);
  }
  timed_.playing = false;
  modes_.playingShifted = false;
  timed_.cursor = TimedCursor{};
  timed_.countdown = 0;
}
