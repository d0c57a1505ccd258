#include "editor/session/shift_switch.h"

#include "editor/session/window_rules.h"
#include "editor/store/profile_store.h"

ShiftSwitchLook LookOfShiftSwitch(bool panelsShown, int shownSet, bool shiftChosen) {
  ShiftSwitchLook look{};
  look.shown = panelsShown;
  look.on = shownSet == kShiftedSet;
  look.textId = shiftChosen ? kTextShiftedInput : kTextShifted;
  // With no shift input the set plays nowhere yet: the help says where one is chosen.
  look.hoverTextId = shiftChosen ? kTextShiftHoverInput : kTextShiftHoverNoInput;
  look.shownLineId = !look.on ? 0 : shiftChosen ? kTextShiftShownInput : kTextShiftShownNoInput;
  return look;
}

TimedMacroSet& ShownMacros(const ButtonPanels& panels, ProfileStore& store) {
  return store.MacrosOfSet(panels.ShownSet());
}

const TimedMacroSet& ShownMacros(const ButtonPanels& panels, const ProfileStore& store) {
  return store.MacrosOfSet(panels.ShownSet());
}

int SetOfSwitchClick(int shownSet) {
  return shownSet == kShiftedSet ? kPressedSet : kShiftedSet;
}

std::uint32_t ButtonsOfShiftInput(const InputSet& inputs, const InputDescriptor& shift) {
  if (static_cast<InputKind>(shift.kind) == InputKind::kNone) {
    return 0;
  }
  std::uint32_t buttons = 0;
  for (std::uint32_t i = 0; i < kProgrammableButtons; ++i) {
    const InputDescriptor& input = inputs[i];
    if (input.kind == shift.kind && input.index == shift.index &&
        input.direction == shift.direction && input.threshold == shift.threshold) {
      buttons |= 1u << i;
    }
  }
  return buttons;
}

ControllerPanelStep ControllerShiftFollower::Follow(bool shiftDown, std::uint32_t buttons,
                                                    std::uint32_t shiftButtons) {
  ControllerPanelStep step{-1, 0};
  if (shiftDown != down_) {
    down_ = shiftDown;
    step.showSet = shiftDown ? kShiftedSet : kPressedSet;
  }
  // The bits beyond the six (the shift's own) never pick a panel; a button that is the shift
  // input is the shift's press.
  step.panel = PanelForButtons(buttons & ((1u << kProgrammableButtons) - 1) & ~shiftButtons);
  return step;
}
