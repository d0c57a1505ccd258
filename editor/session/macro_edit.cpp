/*
 * Reads a panel's macro into a TimedMacro, changes its steps and puts it back. PanelMacro fills
 * the caller's copy, SetWaitAfterStep and AddMouseStep alter that copy alone, and the panel stays
 * as it was until PutPanelMacro writes the record and text derived from it. The session's changed
 * flag is not set here; that is left to the caller.
 */
#include "editor/session/macro_edit.h"

#include <cstring>

#include "common/macro_timeline.h"

namespace {

constexpr std::uint8_t kScanLeftShift = 0x2A;
constexpr std::uint8_t kScanLeftCtrl = 0x1D;

}  // namespace

void PanelMacro(const ButtonPanels& panels, const TimedMacroSet& macros, int panel,
                TimedMacro& out) {
  if (panel >= 0 && panel < kTimedButtons && (macros.present & (1u << panel)) != 0) {
    out = macros.macro[panel];
    return;
  }
  ButtonAssignment shown{};
  if (panel >= 0 && panel < kButtonPanels) {
    panels.GetAssignment(panel, shown);
  }
  TimedMacroOfRecord(shown.keys, out);
}

// Converts to the record and back, then compares whole structs: what the record cannot hold is
// lost on the way and shows as a difference. Steps past stepCount are compared too, so stray bytes
// left there can make a macro count as unlike.
bool RecordPlaysAlike(const TimedMacro& macro) {
  PackedRecord record;
  LegacyRecordOf(macro, record);
  TimedMacro back;
  TimedMacroOfRecord(record, back);
  return std::memcmp(&back, &macro, sizeof macro) == 0;
}

void PutPanelMacro(const TimedMacro& macro, const MacroNames& names, ButtonPanels& panels,
                   TimedMacroSet& macros, int panel) {
  if (panel < 0 || panel >= kButtonPanels) {
    return;
  }
  ButtonAssignment shown{};
  LegacyRecordOf(macro, shown.keys);
  FitMacroText(macro, names, shown.text);
  panels.FitAssignment(panel, shown);
  const auto bit = static_cast<std::uint8_t>(1u << panel);
  if (RecordPlaysAlike(macro)) {
    macros.present = static_cast<std::uint8_t>(macros.present & ~bit);
    macros.macro[panel] = TimedMacro{};
  } else {
    macros.present = static_cast<std::uint8_t>(macros.present | bit);
    macros.macro[panel] = macro;
  }
  panels.Repaint(panel);
}

bool SetWaitAfterStep(TimedMacro& macro, int step, std::uint32_t waitMs) {
  // The bound on kMaxTimedSteps limits the index even if stepCount claims more.
  if (step < 0 || step >= macro.stepCount || step >= kMaxTimedSteps || waitMs > kMaxWaitMs) {
    return false;
  }
  SetStepWaitMs(macro.step[step], waitMs);
  return true;
}

std::uint32_t PlayedWaitMs(std::uint32_t waitMs, std::uint32_t periodMs) {
  // A period of 0 counts as 1 ms. With a period of 16, a wait of 50 is nearest to 3 ticks and
  // lasts 48 ms.
  const std::uint32_t p = periodMs == 0 ? 1 : periodMs;
  return WaitTicks(waitMs, p) * p;
}

bool AddMouseStep(TimedMacro& macro, MouseStep step) {
  const bool wheel = step == MouseStep::kWheelUp || step == MouseStep::kWheelDown;
  const int count = macro.stepCount;
  // Comes before the test for a full macro, because a joining notch needs no new step.
  if (wheel && count > 0 && count <= kMaxTimedSteps) {
    TimedStep& last = macro.step[count - 1];
    const int sign = step == MouseStep::kWheelUp ? 1 : -1;
    // Multiplying by sign lets one test serve both directions: for a notch down on wheel -2, -2 *
    // -1 is 2, above 0, and the step becomes -3 if the limit allows. A step turning the other way,
    // or at the limit, is left alone and a new one follows.
    if (!StepHasChord(last) && StepWaitMs(last) == 0 && last.wheel * sign > 0 &&
        last.wheel * sign < kMaxWheelNotches) {
      last.wheel = static_cast<std::int8_t>(last.wheel + sign);
      return true;
    }
  }
  if (count >= kMaxTimedSteps) {
    return false;
  }
  TimedStep added{};
  switch (step) {
    case MouseStep::kLeftClick:
      added.mouse = kMouseLeft;
      break;
    case MouseStep::kRightClick:
      added.mouse = kMouseRight;
      break;
    case MouseStep::kMiddleClick:
      added.mouse = kMouseMiddle;
      break;
    case MouseStep::kBackClick:
      added.mouse = kMouseBack;
      break;
    case MouseStep::kForwardClick:
      added.mouse = kMouseForward;
      break;
    case MouseStep::kShiftLeftClick:
      added.keyCount = 1;
      added.keys[0] = kScanLeftShift;
      added.mouse = kMouseLeft;
      break;
    case MouseStep::kCtrlLeftClick:
      added.keyCount = 1;
      added.keys[0] = kScanLeftCtrl;
      added.mouse = kMouseLeft;
      break;
    case MouseStep::kWheelUp:
      added.wheel = 1;
      break;
    case MouseStep::kWheelDown:
      added.wheel = -1;
      break;
  }
  macro.step[count] = added;
  macro.stepCount = static_cast<std::uint8_t>(count + 1);
  return true;
}

bool MouseStepOfCommand(unsigned command, MouseStep* step) {
  // Relies on the commands and MouseStep running in the same order: 703 - 701 is 2, kMiddleClick.
  // The excluded upper bound, 710, is kCmdKeepPauses.
  if (command < kCmdMouseLeftClick || command >= kCmdMouseLeftClick + kMouseSteps) {
    return false;
  }
  *step = static_cast<MouseStep>(command - kCmdMouseLeftClick);
  return true;
}

ItemState MacroItemState(unsigned command, int panelIndex, bool playerSelected,
                         const TimedMacro& macro) {
  const bool panel = panelIndex >= 0 && panelIndex < kButtonPanels && playerSelected;
  MouseStep step{};
  if (command == kCmdWaitAfterStep) {
    return panel && macro.stepCount > 0 ? ItemState::kEnabled : ItemState::kGrey;
  }
  if (MouseStepOfCommand(command, &step)) {
    // Tried on a copy, so the item is greyed by the same rules that later add the step, and the
    // caller's macro stays untouched.
    TimedMacro tried = macro;
    return panel && AddMouseStep(tried, step) ? ItemState::kEnabled : ItemState::kGrey;
  }
  if (command == kCmdKeepPauses || command == kCmdShowTimeline) {
    return ItemState::kEnabled;
  }
  return ItemState::kUnmanaged;
}
