/*
 * Turns a timed macro into readable lines, one for each action of its timeline. The hold flag is
 * first made into a hold or tap mode entry, so both forms of the call run through the same code.
 * The timeline is built into a buffer, then each action is worded in order: key names come from
 * the macro's step, while mouse buttons, wheel and waits come from the action itself.
 */
#include "simulator/timeline_format.h"

#include <vector>

#include "common/macro_timeline.h"
#include "simulator/key_names.h"

// Bits 0 to 4 are named in that order, so 0x05 gives "left middle". Higher bits add nothing, and 0
// gives an empty string.
std::string MouseNames(std::uint8_t mouse) {
  static const char* const kNames[] = {"left", "right", "middle", "back", "forward"};
  std::string out;
  for (int b = 0; b < 5; ++b) {
    if ((mouse & (1u << b)) != 0) {
      out += (out.empty() ? "" : " ") + std::string(kNames[b]);
    }
  }
  return out;
}

std::vector<std::string> FormatTimeline(const TimedMacro& macro, std::uint32_t periodMs,
                                        bool hold) {
  return FormatTimeline(macro, periodMs,
                        MakeModeEntry(hold ? ButtonMode::kHold : ButtonMode::kTap));
}

std::vector<std::string> FormatTimeline(const TimedMacro& macro, std::uint32_t periodMs,
                                        const ButtonModeEntry& mode) {
  // The builder gets a bare pointer and no size, so the buffer has to have room for the longest
  // timeline of any mode.
  std::vector<TimelineAction> actions(kMaxModeTimelineActions);
  const int n = BuildModeTimeline(macro, periodMs, mode, actions.data());
  const bool toggles = ModeToggles(ModeOf(mode));
  std::vector<std::string> lines;
  for (int i = 0; i < n; ++i) {
    const TimelineAction& a = actions[i];
    // A step index past the array falls back to step 0, which keeps the reference inside the
    // macro. The printed step number still comes from a.step.
    const TimedStep& step = macro.step[a.step < kMaxTimedSteps ? a.step : 0];
    std::string what;
    switch (a.kind) {
      case ActionKind::kKeysDown:
        what = "down   " + KeyNames(step.keys, step.keyCount);
        break;
      case ActionKind::kKeysUp:
        what = "up     " + KeyNames(step.keys, step.keyCount);
        break;
      case ActionKind::kMouseDown:
        what = "press  mouse " + MouseNames(a.mouse);
        break;
      case ActionKind::kMouseUp:
        what = "let go mouse " + MouseNames(a.mouse);
        break;
      case ActionKind::kWheel:
        // The sign becomes the word: -3 reads "3 down" and 3 reads "3 up".
        what = "wheel  " + std::to_string(a.wheel < 0 ? -a.wheel : a.wheel) +
               (a.wheel < 0 ? " down" : " up");
        break;
      case ActionKind::kWait:
        // Lengths are in ticks, so 250 ticks at a 2 ms period read "250 ticks, 500 ms".
        what = "wait   " + std::to_string(a.lengthTicks) + " ticks, " +
               std::to_string(a.lengthTicks * periodMs) + " ms";
        break;
      case ActionKind::kHeld:
        what = toggles ? "held" : "held   until the button is released";
        break;
      case ActionKind::kEnd:
        what = "end";
        break;
      case ActionKind::kRepeat:
        what = "again  every " + std::to_string(IntervalMsOf(mode)) +
               " ms, each at its nearest tick" + (toggles ? "" : ", while the button is held");
        break;
      case ActionKind::kUntilNextPress:
        what = "on     until the next press of the button";
        break;
    }
    // Steps are counted from 1 in the text: index 0 prints as "step 1".
    lines.push_back("step " + std::to_string(a.step + 1) + "  tick " + std::to_string(a.tick) +
                    "  " + std::to_string(a.ms) + " ms  " + what);
  }
  return lines;
}
