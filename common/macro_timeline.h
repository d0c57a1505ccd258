// When each action of a timed macro happens, in ticks from the tick that takes the macro up: the
// one stepper that the driver plays by and that the simulator and the editor draw from, so what is
// shown is what is played, to the tick.
//
// A step with a chord (keys or mouse buttons) presses it at its start and lets it go
// kChordDownTicks later; the next step starts kChordUpTicks after that plus the step's wait. A step
// with only a wheel turns it at its start; the next starts kChordUpTicks plus its wait later. A
// step with nothing waits. So a macro without waits plays as the ten-step record of the same
// chords: a chord every 11 ticks, held 8. The macro ends its wait after the last step, and the
// next play can start in the tick after the end.
//
// Waits are milliseconds on the tick grid of the game's key timing: a wait lasts the whole number
// of ticks nearest to it (a half rounded up).
#pragma once

#include <cstdint>

#include "common/button_modes.h"
#include "common/key_timing.h"
#include "common/timed_macro.h"

constexpr std::uint32_t WaitTicks(std::uint32_t waitMs, std::uint32_t periodMs) {
  const std::uint32_t p = periodMs == 0 ? 1 : periodMs;
  return (waitMs + p / 2) / p;
}

enum class TimedPhase : std::uint8_t { kStart, kRelease, kDone };

// Where a macro's playback stands: the moment NextTimedMoment gives next.
struct TimedCursor {
  std::uint16_t step = 0;
  TimedPhase phase = TimedPhase::kStart;
  std::uint8_t reserved = 0;
};
static_assert(sizeof(TimedCursor) == 4);

enum class MomentKind : std::uint8_t {
  kPress,    // the step's keys and mouse buttons go down, its wheel turns
  kRelease,  // the step's keys and mouse buttons come up
  kPause,    // a step with nothing to press: only its wait
  kEnd,      // the macro is over
};

struct TimedMoment {
  MomentKind kind;
  std::uint16_t step;
  std::uint32_t nextTicks;  // ticks from this moment to the next one
};

// The moment at `cursor`; moves the cursor on to the next one. After kEnd it stays at the end.
TimedMoment NextTimedMoment(const TimedMacro& macro, std::uint32_t periodMs, TimedCursor& cursor);

// The last step whose chord a holding button keeps down, or -1 when no step has a chord.
int HeldStepOf(const TimedMacro& macro);

enum class ActionKind : std::uint8_t {
  kKeysDown,
  kKeysUp,
  kMouseDown,
  kMouseUp,
  kWheel,
  kWait,  // `lengthTicks` of waiting start here
  kHeld,  // the chord stays down until the button is released (hold)
  kEnd,   // the play is over; the next can start at the following tick
  // Button modes (BuildModeTimeline):
  kRepeat,          // the next play starts here; `lengthTicks`: the interval's ticks
  kUntilNextPress,  // a toggle: the chord held, or the repeats, go on until the next press
};

struct TimelineAction {
  std::uint32_t tick;         // from the tick that takes the macro up
  std::uint32_t ms;           // tick times the period
  std::uint32_t lengthTicks;  // kWait: how long
  ActionKind kind;
  std::uint8_t step;
  std::uint8_t mouse;  // kMouseDown, kMouseUp: the buttons
  std::int8_t wheel;   // kWheel: notches
};
static_assert(sizeof(TimelineAction) == 16);

// Per step at most: keys, buttons and wheel at the press; keys, buttons and a wait after.
inline constexpr int kMaxTimelineActions = 6 * kMaxTimedSteps + 1;

// The actions of one play at `periodMs`, for a button that holds its keys (`hold`, pressed for the
// whole play) or taps. Returns the number written (at most kMaxTimelineActions).
int BuildTimeline(const TimedMacro& macro, std::uint32_t periodMs, bool hold, TimelineAction* out);

inline constexpr int kMaxModeTimelineActions = kMaxTimelineActions + 2;

// The same for a button of `mode`, the button held for the whole play: a hold or a toggle hold
// ends with the chord held (a toggle's until the next press); a repeat adds where the next play
// starts (its interval's place on the tick grid, or the tick after the end of a play longer than
// it), a toggle repeat that it goes on until the next press. Returns the number written (at most
// kMaxModeTimelineActions).
int BuildModeTimeline(const TimedMacro& macro, std::uint32_t periodMs, const ButtonModeEntry& mode,
                      TimelineAction* out);
