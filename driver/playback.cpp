// Macro playback: the trigger scan queues a record, the 1 ms tick plays it chord by chord.
#include "driver/driver.h"
#include "driver/pass_byte.h"

namespace {

constexpr std::uint32_t kHoldTicks = 7;  // ticks between preparing and forcing a key-up pass
constexpr std::uint32_t kGapTicks = 2;   // ticks between preparing and forcing a later key-down

// Steps a record plays. A count above the record's ten slots plays as ten.
std::int32_t StepCount(const MacroRecord& record) {
  const std::int32_t n = record.stepCount & 0x7F;
  return n > kMaxSteps ? kMaxSteps : n;
}

std::uint32_t KeyCount(const MacroRecord& record, std::int32_t step) {
  const std::uint32_t k = record.keyCount[step];
  return k < kSlotBytes ? k : kSlotBytes;
}

}  // namespace

void JoystickDriver::RaiseTriggers(std::uint32_t word, std::uint32_t reported) {
  const std::uint32_t before = hold_.buttonsDown;
  hold_.buttonsDown = (hold_.buttonsDown & ~reported) | (word & reported & kHoldMask);
  hold_.letGo &= hold_.buttonsDown;
  const std::uint32_t ending =
      TakePresses(hold_.buttonsDown & ~before, before & ~hold_.buttonsDown);
  // A toggle hold's chord stays down past the release, until the press that ends the toggle.
  const std::uint32_t letUp = hold_.heldButtons & ~hold_.buttonsDown & ~modes_.toggleHeld;
  if (letUp != 0) {
    ReleaseHolds(letUp);
  }
  state_.triggerBits =
      (GateTriggers(gate_, word, state_.triggerBits, platform_.Milliseconds(), modes_.noRepeat) &
       ~(ending << 4)) |
      modes_.due << 4;
  ScanTriggers();
}

void JoystickDriver::LoseController() {
  hold_.buttonsDown = 0;
  EndModes();
  ReleaseHolds(kHoldMask);
  StopTimedPlay();
}

void JoystickDriver::SetHoldButtons(std::uint32_t buttons) {
  // Chords held under the old choice come up: the choice comes with a new table.
  const std::uint32_t saved = platform_.MaskInterrupts();
  ReleaseHolds(kHoldMask);
  modes_.toggleHeld = 0;
  hold_.holdButtons = buttons & kHoldMask;
  // A button held now under the hold choices (not a mode sent with the table, not the shift
  // set) goes on as the new choice says: a tap repeats.
  for (std::uint32_t b = 0; b < kHoldButtons; ++b) {
    const std::uint32_t bit = 1u << b;
    if ((hold_.buttonsDown & bit) == 0 || (modes_.pressShifted & bit) != 0 ||
        (modes_.modesActive && b < static_cast<std::uint32_t>(kTimedButtons))) {
      continue;
    }
    const bool holds = (hold_.holdButtons & bit) != 0;
    modes_.pressHold = holds ? modes_.pressHold | bit : modes_.pressHold & ~bit;
    modes_.noRepeat = holds ? modes_.noRepeat | bit : modes_.noRepeat & ~bit;
  }
  platform_.RestoreInterrupts(saved);
}

bool JoystickDriver::HoldLastChord(const MacroRecord& record, std::int32_t stepCount) {
  const std::int32_t button = state_.currentRecord - 4;
  if (button < 0 || button >= static_cast<std::int32_t>(kHoldButtons)) {
    return false;
  }
  const std::uint32_t bit = 1u << button;
  // Released before its last chord came up (or output switched off): the play ends as a tap's.
  if (!HoldsChord(bit) || state_.macroEnable == 0 ||
      state_.stepIndex != LastKeyedStep(record, stepCount)) {
    return false;
  }
  const std::uint32_t count = KeyCount(record, state_.stepIndex);
  for (std::uint32_t i = 0; i < count; ++i) {
    hold_.heldKeys[button][i] = PassByte(record.slot[state_.stepIndex][i], false);
  }
  hold_.heldCount[button] = static_cast<std::uint8_t>(count);
  hold_.heldButtons |= bit;
  state_.keyUpPhase = 0;
  state_.delayTicks = 0;
  state_.stepIndex = 0;
  state_.currentRecord = kNoRecord;
  // Buttons pressed together with this one (a chord of directions, say) raised triggers that wait
  // for the queue: serve them now rather than at the next poll, which may be a while for buttons
  // that do not repeat.
  if (state_.triggerBits != 0) {
    ScanTriggers();
  }
  return true;
}

void JoystickDriver::ReleaseHolds(std::uint32_t buttons) {
  const std::uint32_t saved = platform_.MaskInterrupts();
  for (std::uint32_t b = 0; b < kHoldButtons; ++b) {
    const std::uint32_t bit = 1u << b;
    if ((hold_.heldButtons & buttons & bit) == 0) {
      continue;
    }
    hold_.heldButtons &= ~bit;
    hold_.letGo |= bit & hold_.buttonsDown;
    std::uint8_t up[kSlotBytes];
    const std::uint32_t count = hold_.heldCount[b];
    for (std::uint32_t i = 0; i < count; ++i) {
      up[i] = PassByte(hold_.heldKeys[b][i], true);
    }
    hold_.heldCount[b] = 0;
    ForceLeavingHeld(up, count, hold_.heldButtons);
    const std::uint8_t mouse = timed_.heldMouse[b];
    timed_.heldMouse[b] = 0;
    if (mouse != 0) {
      ForceMouseLeavingHeld({0, mouse, 0, 0});
    }
  }
  platform_.RestoreInterrupts(saved);
}

void JoystickDriver::ScanTriggers() {
  if (state_.macroEnable == 0 || state_.triggerBits == 0) {
    return;
  }
  for (std::uint32_t tested = 0; tested < state_.scanLength; ++tested) {
    if (state_.pendingRecord != kNoRecord) {
      return;
    }
    if ((state_.triggerBits & state_.scanMask) != 0) {
      const std::uint32_t saved = platform_.MaskInterrupts();
      state_.triggerBits &= ~state_.scanMask;
      state_.pendingRecord = state_.scanPosition;
      // The press's set goes with the record; a repeat's due play is queued now.
      const std::int32_t button = state_.scanPosition - 4;
      modes_.pendingShifted =
          button >= 0 && button < kTimedButtons && (modes_.pressShifted & (1u << button)) != 0;
      if (button >= 0 && button < static_cast<std::int32_t>(kHoldButtons)) {
        modes_.due &= ~(1u << button);
      }
      platform_.RestoreInterrupts(saved);
    }
    ++state_.scanPosition;
    state_.scanMask <<= 1;
    if (static_cast<std::uint32_t>(state_.scanPosition) >= state_.scanLength) {
      state_.scanMask = 1;
      state_.scanPosition = 0;
    }
  }
}

void JoystickDriver::PlaybackTick() {
  // The idle path runs every millisecond for the driver's life: three comparisons and the re-arm.
  if (state_.currentRecord != kNoRecord || state_.pendingRecord != kNoRecord ||
      modes_.repeating != 0) {
    if (modes_.repeating != 0) {
      CountRepeats();  // a play due at this tick is queued, and taken up below when free
    }
    // A timed macro's wait (or a chord held down) costs a count a tick; the countdown is above 1
    // only while a timed macro plays.
    if (timed_.countdown > 1) {
      --timed_.countdown;
    } else if (state_.currentRecord != kNoRecord || state_.pendingRecord != kNoRecord) {
      AdvancePlayback();
    }
  }
  ArmTick();
}

void JoystickDriver::AdvancePlayback() {
  if (state_.currentRecord == kNoRecord) {
    if (state_.pendingRecord == kNoRecord) {
      return;
    }
    const std::uint32_t saved = platform_.MaskInterrupts();
    state_.currentRecord = state_.pendingRecord;
    state_.pendingRecord = kNoRecord;
    modes_.playingShifted = modes_.pendingShifted;
    modes_.pendingShifted = false;
    platform_.RestoreInterrupts(saved);
    if (modes_.repeating != 0) {
      PlaceRepeats(state_.currentRecord);
    }
    if (TimedMacroOf(state_.currentRecord, modes_.playingShifted) != nullptr) {
      timed_.playing = true;
      timed_.cursor = TimedCursor{};
      timed_.countdown = 0;
    } else if (modes_.playingShifted) {
      // The shift set's button without a macro plays nothing: no ten-step record is its.
      modes_.playingShifted = false;
      state_.currentRecord = kNoRecord;
      return;
    }
  }
  if (timed_.playing) {
    const TimedMacro* macro = TimedMacroOf(state_.currentRecord, modes_.playingShifted);
    if (macro != nullptr) {
      AdvanceTimed(*macro);
    } else {
      EndTimedPlay();
    }
    return;
  }
  const MacroRecord& record = state_.macroTable.record[state_.currentRecord];
  const std::int32_t n = StepCount(record);
  if (state_.stepIndex >= n) {
    state_.stepIndex = 0;
    state_.currentRecord = kNoRecord;
    return;
  }
  const std::uint32_t count = KeyCount(record, state_.stepIndex);
  if (count == 0) {
    AdvanceStep(n);
    return;
  }
  if (state_.delayTicks != 0) {
    if (--state_.delayTicks != 0) {
      return;
    }
  } else if (state_.keyUpPhase == 1) {
    PrepareKeys(record, 1);
    state_.delayTicks = kHoldTicks;
    return;
  } else {
    PrepareKeys(record, 0);
    state_.delayTicks = state_.stepIndex != 0 ? kGapTicks : 0;
    if (state_.delayTicks != 0) {
      return;
    }
  }
  if (state_.keyUpPhase == 1 && (modes_.pressHold | modes_.toggleHeld) != 0 &&
      HoldLastChord(record, n)) {
    return;
  }
  ForceKeys(count);  // bytes the keyboard did not take are not sent again
  state_.keyUpPhase ^= 1;
  if (state_.keyUpPhase == 0) {
    AdvanceStep(n);
  }
}

void JoystickDriver::AdvanceStep(std::int32_t stepCount) {
  ++state_.stepIndex;
  if (state_.stepIndex >= stepCount) {
    state_.stepIndex = 0;
    state_.currentRecord = kNoRecord;
  }
}

std::uint32_t JoystickDriver::PrepareKeys(const MacroRecord& record, std::uint32_t keyUp) {
  const std::uint32_t count = KeyCount(record, state_.stepIndex);
  const std::uint8_t* slot = record.slot[state_.stepIndex];
  for (std::uint32_t i = 0; i < count; ++i) {
    state_.keyBuffer[i] = PassByte(slot[i], keyUp != 0);
  }
  return count;
}

void JoystickDriver::ReleaseHeldChord() {
  if (timed_.playing) {
    ReleaseTimedChord();
    return;
  }
  // Between a chord's key-down and key-up pass its keys are down in the keyboard input; dropping
  // the record without the key-up pass would leave them held.
  if (state_.currentRecord == kNoRecord || state_.keyUpPhase != 1 || state_.stepIndex < 0 ||
      state_.stepIndex >= kMaxSteps) {
    return;
  }
  const MacroRecord& record = state_.macroTable.record[state_.currentRecord];
  const std::uint32_t count = PrepareKeys(record, 1);
  if (count != 0) {
    ForceKeys(count);
  }
  state_.keyUpPhase = 0;
  state_.delayTicks = 0;
}

void JoystickDriver::ResetPlayback() {
  // Masked, so that no tick takes up a pending record between the stores below.
  const std::uint32_t saved = platform_.MaskInterrupts();
  ReleaseHeldChord();
  EndModes();
  ReleaseHolds(kHoldMask);
  const std::uint32_t stillPressed = hold_.letGo & hold_.buttonsDown;
  // Any other button down is a new press at the next poll, to the gate and to the modes alike:
  // it takes the new table's set and mode then.
  hold_.buttonsDown = stillPressed;
  state_.keyUpPhase = 0;
  state_.stepIndex = 0;
  state_.currentRecord = kNoRecord;
  state_.pendingRecord = kNoRecord;
  modes_.pendingShifted = false;
  modes_.playingShifted = false;
  state_.delayTicks = 0;
  state_.triggerBits = 0;
  state_.scanLength = kScanLength;
  state_.scanPosition = 0;
  state_.scanMask = 1;
  // A new table starts afresh: the gate may have missed a release no poll saw (the driver host
  // polls on its own only while output is on), and a stale press would hold back the next one.
  gate_ = {};
  // A button still held through the reset is no new press: its chord came up for good.
  gate_.seen = stillPressed;
  gate_.waiting = stillPressed;
  for (std::uint32_t b = 0; b < kHoldButtons; ++b) {
    gate_.pressMs[b] = platform_.Milliseconds();
  }
  platform_.RestoreInterrupts(saved);
}

void JoystickDriver::ArmTick() {
  state_.tickHandle = platform_.ScheduleTimeout(kTickMilliseconds, &TickThunk, this);
}

std::uint32_t JoystickDriver::ForceKeys(std::uint32_t count) {
  if (count > sizeof state_.keyBuffer) {
    count = sizeof state_.keyBuffer;
  }
  if (hold_.heldButtons == 0) {
    return platform_.ForceScanCodes(state_.keyBuffer, count);
  }
  return ForceLeavingHeld(state_.keyBuffer, count, hold_.heldButtons);
}

std::uint32_t JoystickDriver::ForceLeavingHeld(const std::uint8_t* codes, std::uint32_t count,
                                               std::uint32_t keeping) {
  std::uint8_t pass[kSlotBytes];
  const std::uint32_t n = LeaveOutHeldKeys(hold_, keeping, codes, count, pass);
  return n != 0 ? platform_.ForceScanCodes(pass, n) : 0;
}
