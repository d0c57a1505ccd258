/*
 * Maps the menu's mode commands to button modes and derives from that what the menu shows, whether
 * an interval is asked for and which entry a panel gets. For a repeating mode, OfferedIntervalMs
 * supplies the dialog's starting value, ReadIntervalMs turns the typed digits into a number, and
 * ModeEntryOfCommand puts it into the new entry. PlayedRepeat stands apart from the commands and
 * computes a repeat's pace in ticks and ms.
 */
#include "editor/session/mode_commands.h"

#include "common/macro_timeline.h"

namespace {

struct CommandMode {
  unsigned command;
  ButtonMode mode;
};
// Membership of the group is decided by this table alone: a command without a row is unmanaged,
// gets -1 as its check and yields no entry.
constexpr CommandMode kModes[] = {
    {kCmdModeTap, ButtonMode::kTap},
    {kCmdModeHold, ButtonMode::kHold},
    {kCmdModeRepeat, ButtonMode::kRepeat},
    {kCmdModeToggleHold, ButtonMode::kToggleHold},
    {kCmdModeToggleRepeat, ButtonMode::kToggleRepeat},
};

}  // namespace

bool ModeOfCommand(unsigned command, ButtonMode* mode) {
  for (const CommandMode& entry : kModes) {
    if (entry.command == command) {
      *mode = entry.mode;
      return true;
    }
  }
  return false;
}

bool ModeCommandAsksInterval(unsigned command) {
  ButtonMode mode{};
  return ModeOfCommand(command, &mode) && ModeRepeats(mode);
}

ItemState ModeItemState(unsigned command, int panelIndex, bool playerSelected) {
  ButtonMode mode{};
  if (!ModeOfCommand(command, &mode)) {
    return ItemState::kUnmanaged;
  }
  return playerSelected && panelIndex >= 0 && panelIndex < kButtonPanels ? ItemState::kEnabled
                                                                         : ItemState::kGrey;
}

int ModeItemCheck(unsigned command, int panelIndex, const ButtonPanels& panels) {
  ButtonMode mode{};
  if (!ModeOfCommand(command, &mode)) {
    return -1;
  }
  if (panelIndex < 0 || panelIndex >= kButtonPanels) {
    return 0;
  }
  return ModeOf(panels.Mode(panelIndex)) == mode ? 1 : 0;
}

std::uint32_t OfferedIntervalMs(const ButtonModeEntry& current) {
  const std::uint32_t kept = IntervalMsOf(current);
  // A kept value outside the range, such as 0, counts as none.
  return kept >= kMinRepeatMs && kept <= kMaxRepeatMs ? kept : kDefaultRepeatMs;
}

bool ReadIntervalMs(const char* typed, std::uint32_t* intervalMs) {
  if (typed == nullptr || typed[0] == '\0') {
    return false;
  }
  std::uint32_t value = 0;
  for (const char* c = typed; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') {
      return false;
    }
    value = value * 10 + static_cast<std::uint32_t>(*c - '0');
    if (value > kMaxRepeatMs) {
      return false;  // and no overflow from a long run of digits
    }
  }
  // The minimum can only be tested after the last digit: 250 passes through 2 on its way.
  if (value < kMinRepeatMs) {
    return false;
  }
  *intervalMs = value;
  return true;
}

bool ModeEntryOfCommand(unsigned command, const ButtonModeEntry& current, std::uint32_t intervalMs,
                        ButtonModeEntry* chosen) {
  ButtonMode mode{};
  if (!ModeOfCommand(command, &mode)) {
    return false;
  }
  *chosen = MakeModeEntry(mode, ModeRepeats(mode) ? intervalMs : IntervalMsOf(current));
  return true;
}

RepeatPace PlayedRepeat(const TimedMacro& macro, std::uint32_t periodMs, std::uint32_t intervalMs) {
  const std::uint32_t period = periodMs == 0 ? 1 : periodMs;
  const ButtonModeEntry repeat = MakeModeEntry(ButtonMode::kRepeat, intervalMs);
  const std::uint32_t place = WaitTicks(IntervalMsOf(repeat), period);
  // This pace stands when the macro has no steps or its timeline holds no repeat action: 100 ms at
  // a period of 10 ms gives 10 ticks.
  RepeatPace pace{place == 0 ? 1 : place, 0};
  if (macro.stepCount != 0) {
    TimelineAction actions[kMaxModeTimelineActions];
    const int n = BuildModeTimeline(macro, period, repeat, actions);
    for (int i = 0; i < n; ++i) {
      if (actions[i].kind == ActionKind::kRepeat) {
        // The timeline's own tick replaces the estimate; with several repeat actions the last one
        // counts.
        pace.ticks = actions[i].tick;
      }
    }
  }
  pace.ms = pace.ticks * period;
  return pace;
}
