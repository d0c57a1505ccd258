// What the Controller inputs dialog's choices do to the inputs it shows: the six buttons' and the
// shift's. An input of the controller is never both a button's and the shift: the choice made
// last takes it and the other is left unassigned. Were it both, the host would play the shift
// set's macro of that button and shift the other five while it is held, which no one asked for.
// Two buttons may still share an input, as they always could.
#pragma once

#include <cstdint>

#include "common/input_mapping.h"

// The choice of the shift, after the buttons' 0-5.
inline constexpr int kShiftChoice = static_cast<int>(kProgrammableButtons);
// Every choice, for Clear with no choice waiting.
inline constexpr int kAllChoices = -1;

// The same input of a controller: its kind, its index and, for an axis, its direction; the
// thresholds aside. kNone is no input and matches nothing.
bool SameControllerInput(const InputDescriptor& a, const InputDescriptor& b);

// What else an assignment changed.
struct InputTaken {
  int clearedButton = -1;     // the first button (0-5) whose input went to the shift, or -1
  bool shiftCleared = false;  // the shift's input went to the button
};

// Gives `input` to `choice` (a button 0-5 or kShiftChoice); whatever else had it on the other
// side (the shift, or every button) is left unassigned.
InputTaken AssignInput(InputSet* inputs, InputDescriptor* shift, int choice,
                       const InputDescriptor& input);

// Leaves `choice` unassigned (kAllChoices: the six and the shift).
void ClearChoice(InputSet* inputs, InputDescriptor* shift, int choice);

// Buttons 1 to 6 and no shift, as with no setting at all.
void DefaultChoices(InputSet* inputs, InputDescriptor* shift);
