// A button's macro as players write it: up to kMaxTimedSteps steps, each a chord of keys (scan-code
// set 1, an extended key as 0xE0 and its code), mouse buttons pressed with it or wheel notches, and
// a wait after it. Every field is a byte, so the record reads the same on every machine.
//
// The ten-step records earlier versions read (".vpr", "ButtonMap") stay as they are; a timed macro
// travels beside them (common/macro_side_data.h) and its first keyed steps are written into the
// record, which an earlier version, or a host without the timed macros, plays instead.
#pragma once

#include <cstdint>

#include "common/button_map.h"
#include "common/macro_table.h"

inline constexpr int kMaxTimedSteps = 100;
inline constexpr std::uint32_t kMaxWaitMs = 60000;
inline constexpr int kMaxWheelNotches = 15;
inline constexpr int kTimedButtons = 6;  // buttons 1 to 6, records 4 to 9

// Mouse buttons of a step (TimedStep::mouse).
inline constexpr std::uint8_t kMouseLeft = 0x01;
inline constexpr std::uint8_t kMouseRight = 0x02;
inline constexpr std::uint8_t kMouseMiddle = 0x04;
inline constexpr std::uint8_t kMouseBack = 0x08;
inline constexpr std::uint8_t kMouseForward = 0x10;
inline constexpr std::uint8_t kMouseButtonMask = 0x1F;

struct TimedStep {
  std::uint8_t keyCount;          // 0 to 8
  std::uint8_t keys[kSlotBytes];  // make codes from the first byte on; 0 after keyCount
  std::uint8_t mouse;             // kMouse* buttons, down with the keys and up with them
  std::int8_t wheel;              // notches at the step's start: > 0 up, < 0 down
  std::uint8_t reserved;          // 0
  std::uint8_t waitMs[2];         // little-endian, 0 to kMaxWaitMs: after the step
  std::uint8_t reserved2[2];      // 0
};
static_assert(sizeof(TimedStep) == 16);

struct TimedMacro {
  std::uint8_t stepCount;  // 0 to kMaxTimedSteps
  std::uint8_t reserved[3];
  TimedStep step[kMaxTimedSteps];  // all zero from stepCount on
};
static_assert(sizeof(TimedMacro) == 1604);

inline std::uint32_t StepWaitMs(const TimedStep& step) {
  return std::uint32_t{step.waitMs[0]} | std::uint32_t{step.waitMs[1]} << 8;
}
inline void SetStepWaitMs(TimedStep& step, std::uint32_t ms) {
  ms = ms > kMaxWaitMs ? kMaxWaitMs : ms;
  step.waitMs[0] = static_cast<std::uint8_t>(ms);
  step.waitMs[1] = static_cast<std::uint8_t>(ms >> 8);
}
// A chord: something goes down at the step's start and comes up after it.
inline bool StepHasChord(const TimedStep& step) {
  return step.keyCount != 0 || step.mouse != 0;
}

// Whether every field is in its range and every unused byte 0: only such a macro is played or
// stored; anything else is damage.
bool TimedMacroValid(const TimedMacro& macro);

// The ten-step record an earlier version plays: the first steps that have keys, as many as fit in
// ten steps and 80 key bytes (mouse buttons, wheel and waits left out).
void LegacyRecordOf(const TimedMacro& macro, PackedRecord& out);
// The steps of a ten-step record, without waits: the timed macro that plays as the record does.
void TimedMacroOfRecord(const PackedRecord& record, TimedMacro& out);
