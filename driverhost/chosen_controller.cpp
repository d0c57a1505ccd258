#include "driverhost/chosen_controller.h"

void ChosenController::Choose(const ControllerChoice& choice) {
  Close();
  choice_ = choice;
}

void ChosenController::Close() {
  if (open_.kind == ControllerKind::kDirectInput && directInput_ != nullptr) {
    directInput_->Close();
  }
  open_ = {ControllerKind::kFirst, 0, 0};
}

bool ChosenController::Find() {
  Close();
  DirectInputEntry entries[kMaxControllers];
  const std::uint32_t count =
      directInput_ != nullptr ? directInput_->List(entries, kMaxControllers) : 0;
  // Only the slots that can be the one read are asked: the chosen slot, or every slot when no
  // choice is made and DirectInput lists none.
  std::uint32_t connected = 0;
  if (xinput_ != nullptr) {
    for (std::uint32_t slot = 0; slot < kXInputSlots; ++slot) {
      const bool asked = choice_.kind == ControllerKind::kXInput
                             ? slot == choice_.slot
                             : choice_.kind == ControllerKind::kFirst && count == 0;
      PadState pad{};
      if (asked && xinput_->ReadPad(slot, &pad)) {
        connected |= 1u << slot;
        if (choice_.kind == ControllerKind::kFirst) {
          break;  // the first one found is the one read
        }
      }
    }
  }
  const ControllerTarget target = PickController(choice_, entries, count, connected);
  if (target.kind == ControllerKind::kDirectInput && !directInput_->Open(target.directInputIndex)) {
    return false;
  }
  open_ = target;
  return target.kind != ControllerKind::kFirst;
}

bool ChosenController::Read(JoystickReading* reading) {
  switch (open_.kind) {
    case ControllerKind::kDirectInput:
      return directInput_->Read(reading);
    case ControllerKind::kXInput: {
      PadState pad{};
      if (!xinput_->ReadPad(open_.slot, &pad)) {
        return false;
      }
      *reading = JoystickFromPad(pad);
      return true;
    }
    case ControllerKind::kFirst:
      break;
  }
  return false;
}

bool ChosenController::SignalsChanges() {
  // XInput signals nothing: its pad is read every 2 ms.
  return open_.kind == ControllerKind::kDirectInput && directInput_->SignalsChanges();
}
