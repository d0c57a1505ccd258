// Macro playback: the trigger scan queues a record, the 1 ms tick plays it chord by chord.
#include "driver/driver.h"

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

void JoystickDriver::RaiseTriggers(std::uint32_t word) {
  state_.triggerBits = GateTriggers(gate_, word, state_.triggerBits, platform_.Milliseconds());
  ScanTriggers();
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
  // The idle path runs every millisecond for the driver's life: two comparisons and the re-arm.
  if (state_.currentRecord != kNoRecord || state_.pendingRecord != kNoRecord) {
    AdvancePlayback();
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
    platform_.RestoreInterrupts(saved);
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
    const std::uint8_t b = slot[i];
    if (b == kExtendedPrefix) {
      state_.keyBuffer[i] = b;
    } else {
      state_.keyBuffer[i] = keyUp != 0 ? (b | 0x80) : (b & 0x7F);
    }
  }
  return count;
}

void JoystickDriver::ReleaseHeldChord() {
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
  state_.keyUpPhase = 0;
  state_.stepIndex = 0;
  state_.currentRecord = kNoRecord;
  state_.pendingRecord = kNoRecord;
  state_.delayTicks = 0;
  state_.triggerBits = 0;
  state_.scanLength = kScanLength;
  state_.scanPosition = 0;
  state_.scanMask = 1;
  // A new table starts afresh: the gate may have missed a release no poll saw (the driver host
  // polls on its own only while output is on), and a stale press would hold back the next one.
  gate_ = {};
  platform_.RestoreInterrupts(saved);
}

void JoystickDriver::ArmTick() {
  state_.tickHandle = platform_.ScheduleTimeout(kTickMilliseconds, &TickThunk, this);
}

std::uint32_t JoystickDriver::ForceKeys(std::uint32_t count) {
  if (count > sizeof state_.keyBuffer) {
    count = sizeof state_.keyBuffer;
  }
  return platform_.ForceScanCodes(state_.keyBuffer, count);
}
