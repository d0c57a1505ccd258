// The Controller inputs dialog's choices: an input pressed for the shift or a button never leaves
// one input both a button's and the shift, whichever is chosen last; Clear and Defaults.
#include "common/input_assignment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

constexpr auto kButton = static_cast<std::uint8_t>(InputKind::kButton);
constexpr auto kTrigger = static_cast<std::uint8_t>(InputKind::kTrigger);
constexpr auto kAxis = static_cast<std::uint8_t>(InputKind::kAxis);
constexpr auto kDpad = static_cast<std::uint8_t>(InputKind::kDpad);

// Compares all four fields, threshold included, where SameControllerInput ignores the threshold.
// It can tell a trigger at 30 from the same trigger at 200.
bool Same(const InputDescriptor& a, const InputDescriptor& b) {
  return a.kind == b.kind && a.index == b.index && a.direction == b.direction &&
         a.threshold == b.threshold;
}

// Unassigned means equal to a default-built descriptor. SameControllerInput can't be asked this,
// since it gives false even for two empty descriptors.
bool None(const InputDescriptor& input) {
  return Same(input, InputDescriptor{});
}

TEST(InputAssignment, TheSameInputIsItsKindIndexAndDirectionWhateverItsThreshold) {
  struct Case {
    const char* what;
    InputDescriptor a, b;
    bool same;
  };
  const std::vector<Case> cases = {
      {"one button", {kButton, 4, 0, 0}, {kButton, 4, 0, 0}, true},
      {"two buttons", {kButton, 4, 0, 0}, {kButton, 5, 0, 0}, false},
      {"a trigger at two thresholds", {kTrigger, 1, 0, 30}, {kTrigger, 1, 0, 200}, true},
      {"a button and a trigger of one index", {kButton, 1, 0, 0}, {kTrigger, 1, 0, 30}, false},
      {"an axis both ways", {kAxis, 3, 0, 50}, {kAxis, 3, 1, 50}, false},
      {"an axis one way, two thresholds", {kAxis, 3, 1, 50}, {kAxis, 3, 1, 80}, true},
      {"a d-pad direction", {kDpad, 2, 0, 0}, {kDpad, 2, 0, 0}, true},
      {"no input is not the same as no input", {}, {}, false},
      {"no input and button 1", {}, {kButton, 0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SameControllerInput(c.a, c.b), c.same) << c.what;
    EXPECT_EQ(SameControllerInput(c.b, c.a), c.same) << c.what << ", the other way";
  }
}

TEST(InputAssignment, AnInputIsNeverBothAButtonsAndTheShift) {
  const InputDescriptor lb{kButton, 4, 0, 0};
  const InputDescriptor rt{kTrigger, 1, 0, kDefaultTriggerThreshold};
  const InputDescriptor rtHigh{kTrigger, 1, 0, 120};
  struct Case {
    const char* what;
    int twinOf5;  // another button given LB first, or -1
    InputDescriptor shiftBefore;
    int choice;
    InputDescriptor input;
    // Counted from 0, with -1 when no button lost the input. With LB on indexes 1 and 4 the
    // expected value is 1, the lower one, although both buttons are emptied.
    int clearedButton;
    bool shiftCleared;
  };
  const std::vector<Case> cases = {
      {"LB to the shift: button 5 (LB) is left unassigned", -1, {}, kShiftChoice, lb, 4, false},
      {"LB to the shift, button 2 sharing it too: both left", 1, {}, kShiftChoice, lb, 1, false},
      {"RT to the shift: no button has it", -1, {}, kShiftChoice, rt, -1, false},
      {"the shift's LB to button 1: the shift is left", -1, lb, 0, lb, -1, true},
      {"the shift's trigger, at another threshold, to button 3", -1, rt, 2, rtHigh, -1, true},
      {"another input to button 1: the shift stays", -1, lb, 0, rt, -1, false},
      {"LB again to the shift that has it", -1, lb, kShiftChoice, lb, -1, false},
  };
  for (const Case& c : cases) {
    InputSet inputs;
    DefaultInputs(&inputs);  // button 5 is LB
    if (c.twinOf5 >= 0) {
      inputs[c.twinOf5] = lb;
    }
    // A sound start: no button has the shift's input.
    InputDescriptor shift = c.shiftBefore;
    // With LB as the shift's input this empties index 4, so the assignment under test begins with
    // LB on the shift alone. With an empty shift it changes nothing, as an empty descriptor
    // matches no input, itself included.
    for (InputDescriptor& input : inputs) {
      input = SameControllerInput(input, shift) ? InputDescriptor{} : input;
    }
    InputSet before;
    // InputSet is a plain array and can't be copied by assignment, so its bytes are kept for
    // comparing each button afterwards.
    std::memcpy(before, inputs, sizeof before);
    const InputTaken taken = AssignInput(&inputs, &shift, c.choice, c.input);
    EXPECT_EQ(taken.clearedButton, c.clearedButton) << c.what;
    EXPECT_EQ(taken.shiftCleared, c.shiftCleared) << c.what;
    if (c.choice == kShiftChoice) {
      EXPECT_TRUE(Same(shift, c.input)) << c.what;
    } else {
      // Same also checks the threshold: when the shift's trigger goes to button 3 at 120, the
      // button must hold 120, not the value the shift had.
      EXPECT_TRUE(Same(inputs[c.choice], c.input)) << c.what;
    }
    for (int i = 0; i < kShiftChoice; ++i) {
      EXPECT_FALSE(SameControllerInput(inputs[i], shift)) << c.what << ": button " << i + 1;
    }
    for (int i = 0; i < kShiftChoice; ++i) {
      // Only the choice and the buttons it took the input from changed.
      const bool tookFrom = c.choice == kShiftChoice && SameControllerInput(before[i], c.input);
      // The chosen button is skipped, as its new value was checked above. In the row where LB sits
      // on indexes 1 and 4, both must now be empty and the other buttons unchanged.
      if (i != c.choice) {
        EXPECT_TRUE(tookFrom ? None(inputs[i]) : Same(inputs[i], before[i]))
            << c.what << ": button " << i + 1;
      }
    }
    // A button choice that took nothing from the shift must leave it as it was, threshold
    // included.
    if (c.choice != kShiftChoice && !c.shiftCleared) {
      EXPECT_TRUE(Same(shift, c.shiftBefore)) << c.what;
    }
  }
}

TEST(InputAssignment, ClearLeavesTheChoiceOrEverythingAndDefaultsHasNoShift) {
  const InputDescriptor rt{kTrigger, 1, 0, kDefaultTriggerThreshold};
  InputSet inputs;
  DefaultInputs(&inputs);
  InputDescriptor shift = rt;
  ClearChoice(&inputs, &shift, 2);
  EXPECT_TRUE(None(inputs[2]));
  EXPECT_TRUE(Same(shift, rt));
  EXPECT_TRUE(Same(inputs[3], InputDescriptor{kButton, 3, 0, 0}));
  ClearChoice(&inputs, &shift, kShiftChoice);
  EXPECT_TRUE(None(shift));
  EXPECT_TRUE(Same(inputs[0], InputDescriptor{kButton, 0, 0, 0}));
  // The shift was just emptied, so it gets an input again; otherwise clearing everything could
  // pass without touching it.
  shift = rt;
  ClearChoice(&inputs, &shift, kAllChoices);
  EXPECT_TRUE(None(shift));
  for (const InputDescriptor& input : inputs) {
    EXPECT_TRUE(None(input));
  }
  // Every button is empty at this point, so matching a fresh default set shows that the buttons
  // were filled in again.
  DefaultChoices(&inputs, &shift);
  EXPECT_TRUE(None(shift));
  InputSet defaults;
  DefaultInputs(&defaults);
  EXPECT_TRUE(SameInputs(inputs, defaults));
}

}  // namespace
