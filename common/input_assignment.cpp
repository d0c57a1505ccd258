/*
 * Edits the caller's button and shift descriptors in place, with SameControllerInput deciding
 * which assignments collide across the two sides.
 */
#include "common/input_assignment.h"

bool SameControllerInput(const InputDescriptor& a, const InputDescriptor& b) {
  if (a.kind == static_cast<std::uint8_t>(InputKind::kNone) || a.kind != b.kind ||
      a.index != b.index) {
    return false;
  }
  // Only an axis has two inputs under one index, so X+ and X- do not collide, while one trigger at
  // thresholds 30 and 200 does.
  return a.kind != static_cast<std::uint8_t>(InputKind::kAxis) || a.direction == b.direction;
}

InputTaken AssignInput(InputSet* inputs, InputDescriptor* shift, int choice,
                       const InputDescriptor& input) {
  InputTaken taken;
  if (choice == kShiftChoice) {
    for (int i = 0; i < kShiftChoice; ++i) {
      if (SameControllerInput((*inputs)[i], input)) {
        (*inputs)[i] = InputDescriptor{};
        // Several buttons may share the input: all are cleared, but with indexes 1 and 4 matching,
        // 1 is reported.
        taken.clearedButton = taken.clearedButton < 0 ? i : taken.clearedButton;
      }
    }
    *shift = input;
  } else if (choice >= 0 && choice < kShiftChoice) {
    if (SameControllerInput(*shift, input)) {
      *shift = InputDescriptor{};
      taken.shiftCleared = true;
    }
    (*inputs)[choice] = input;
  }
  // A choice outside 0 to kShiftChoice, kAllChoices included, gets here with nothing changed.
  return taken;
}

void ClearChoice(InputSet* inputs, InputDescriptor* shift, int choice) {
  if (choice == kAllChoices || choice == kShiftChoice) {
    *shift = InputDescriptor{};
  }
  for (int i = 0; i < kShiftChoice; ++i) {
    if (choice == kAllChoices || choice == i) {
      (*inputs)[i] = InputDescriptor{};
    }
  }
}

void DefaultChoices(InputSet* inputs, InputDescriptor* shift) {
  DefaultInputs(inputs);
  *shift = InputDescriptor{};
}
