/*
 * Walks a timed macro moment by moment and lays the moments out as actions at absolute ticks.
 * NextTimedMoment is the state machine, and all its state is in the caller's cursor. BuildTimeline
 * runs it from a fresh cursor, summing the ticks between moments, and BuildModeTimeline appends
 * what the button's mode adds to that list. The output arrays belong to the caller and must hold
 * the maximum counts given in the header.
 */
#include "common/macro_timeline.h"

namespace {

// Limits the stored count so that no loop indexes past the step array.
int StepsOf(const TimedMacro& macro) {
  return macro.stepCount < kMaxTimedSteps ? macro.stepCount : kMaxTimedSteps;
}

}  // namespace

TimedMoment NextTimedMoment(const TimedMacro& macro, std::uint32_t periodMs, TimedCursor& cursor) {
  const int count = StepsOf(macro);
  // A macro with no steps ends at the first call, and further calls keep returning kEnd.
  if (cursor.phase == TimedPhase::kDone || cursor.step >= count) {
    cursor.phase = TimedPhase::kDone;
    return {MomentKind::kEnd, cursor.step, 0};
  }
  const std::uint16_t at = cursor.step;
  const TimedStep& step = macro.step[at];
  const bool last = at + 1 >= count;
  const std::uint32_t wait = WaitTicks(StepWaitMs(step), periodMs);
  MomentKind kind = MomentKind::kRelease;
  // No chord follows the last step, so it has no gap for keys being up; its wait still counts.
  std::uint32_t gap = last ? 0 : kChordUpTicks;
  if (cursor.phase == TimedPhase::kStart) {
    // A chord takes two calls: this one leaves the cursor on the same step, and the next returns
    // the release, which carries the step's wait.
    if (StepHasChord(step)) {
      cursor.phase = TimedPhase::kRelease;
      return {MomentKind::kPress, at, kChordDownTicks};
    }
    kind = step.wheel != 0 ? MomentKind::kPress : MomentKind::kPause;
    if (step.wheel == 0) {
      gap = 0;
    }
  }
  if (last) {
    cursor.phase = TimedPhase::kDone;
  } else {
    cursor.step = static_cast<std::uint16_t>(at + 1);
    cursor.phase = TimedPhase::kStart;
  }
  // With a 10 ms period, a 50 ms wait is 5 ticks: the release of a middle step returns 3 + 5 = 8,
  // that of the last step 5.
  return {kind, at, gap + wait};
}

// Searches from the end, so trailing steps with only a wheel or a wait do not hide the last chord.
int HeldStepOf(const TimedMacro& macro) {
  for (int s = StepsOf(macro) - 1; s >= 0; --s) {
    if (StepHasChord(macro.step[s])) {
      return s;
    }
  }
  return -1;
}

int BuildTimeline(const TimedMacro& macro, std::uint32_t periodMs, bool hold, TimelineAction* out) {
  const std::uint32_t period = periodMs == 0 ? 1 : periodMs;
  const int held = hold ? HeldStepOf(macro) : -1;
  int n = 0;
  std::uint32_t tick = 0;
  const auto add = [&](ActionKind kind, std::uint8_t step, std::uint8_t mouse, std::int8_t wheel,
                       std::uint32_t length) {
    out[n++] = {tick, tick * period, length, kind, step, mouse, wheel};
  };
  TimedCursor cursor;
  for (;;) {
    // The cursor has already moved on when this returns, so the code below must use moment.step,
    // not cursor.step.
    const TimedMoment moment = NextTimedMoment(macro, periodMs, cursor);
    const auto s = static_cast<std::uint8_t>(moment.step);
    if (moment.kind == MomentKind::kEnd) {
      add(ActionKind::kEnd, s, 0, 0, 0);
      return n;
    }
    const TimedStep& step = macro.step[moment.step];
    const std::uint32_t wait = WaitTicks(StepWaitMs(step), periodMs);
    switch (moment.kind) {
      case MomentKind::kPress:
        if (step.keyCount != 0) {
          add(ActionKind::kKeysDown, s, 0, 0, 0);
        }
        if (step.mouse != 0) {
          add(ActionKind::kMouseDown, s, step.mouse, 0, 0);
        }
        if (step.wheel != 0) {
          add(ActionKind::kWheel, s, 0, step.wheel, 0);
        }
        // A step with only a wheel has no release moment, so its wait is listed here; a chord's
        // wait is listed at the release.
        if (!StepHasChord(step) && wait != 0) {
          add(ActionKind::kWait, s, 0, 0, wait);
        }
        break;
      case MomentKind::kRelease:
        // `held` is the last chord, so earlier chords are released as usual; at -1 it matches no
        // step.
        if (moment.step == held) {
          // The play ends with the chord down; what follows it is not played.
          add(ActionKind::kHeld, s, step.mouse, 0, 0);
          add(ActionKind::kEnd, s, 0, 0, 0);
          return n;
        }
        // Shift+click: the button comes up before the keys, as it went down after them.
        if (step.mouse != 0) {
          add(ActionKind::kMouseUp, s, step.mouse, 0, 0);
        }
        if (step.keyCount != 0) {
          add(ActionKind::kKeysUp, s, 0, 0, 0);
        }
        if (wait != 0) {
          add(ActionKind::kWait, s, 0, 0, wait);
        }
        break;
      case MomentKind::kPause:
        if (wait != 0) {
          add(ActionKind::kWait, s, 0, 0, wait);
        }
        break;
      case MomentKind::kEnd:
        break;
    }
    // Added after the moment's actions, so that they all share one tick.
    tick += moment.nextTicks;
  }
}

int BuildModeTimeline(const TimedMacro& macro, std::uint32_t periodMs, const ButtonModeEntry& mode,
                      TimelineAction* out) {
  const std::uint32_t period = periodMs == 0 ? 1 : periodMs;
  const ButtonMode kind = ModeOf(mode);
  const bool holds = kind == ButtonMode::kHold || kind == ButtonMode::kToggleHold;
  // BuildTimeline ends every list with kEnd, so n is at least 1 and out[n - 1] exists.
  int n = BuildTimeline(macro, periodMs, holds, out);
  // What the mode adds follows the play's end, in the order of its ticks.
  const TimelineAction end = out[n - 1];
  const auto add = [&](ActionKind what, std::uint32_t tick, std::uint32_t length) {
    out[n++] = {tick, tick * period, length, what, end.step, 0, 0};
  };
  // kHeld just before the end shows that a chord really stays down; a macro without chords gets no
  // kUntilNextPress here.
  if (kind == ButtonMode::kToggleHold && n >= 2 && out[n - 2].kind == ActionKind::kHeld) {
    add(ActionKind::kUntilNextPress, end.tick, 0);
  }
  if (ModeRepeats(kind)) {
    // As the driver places it: the interval's ticks from the take-up, or the tick after a
    // longer play's end.
    const std::uint32_t interval = WaitTicks(IntervalMsOf(mode), periodMs);
    // With an interval of 20 ticks, a play ending at tick 15 repeats at 20, and one ending at 20
    // or 25 repeats at 21 or 26. An interval that rounds to 0 counts as 1.
    const std::uint32_t place = interval == 0 ? 1 : interval;
    const std::uint32_t next = place > end.tick ? place : end.tick + 1;
    add(ActionKind::kRepeat, next, place);
    if (kind == ButtonMode::kToggleRepeat) {
      add(ActionKind::kUntilNextPress, next, 0);
    }
  }
  return n;
}
