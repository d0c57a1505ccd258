/*
 * Chooses a name for an input descriptor without loading any text: the result carries either a
 * fixed string or a text ID with the number or axis letters to put in it. The controller kind
 * decides between pad names and generic ones.
 */
#include "common/input_name.h"

namespace {

// As ReadingFromPad numbers a pad's buttons.
const char* const kPadButtons[] = {"A", "B", "X", "Y", "LB", "RB", "Back", "Start", "LS", "RS"};
constexpr std::uint32_t kPadButtonCount = sizeof kPadButtons / sizeof kPadButtons[0];

const char* const kAxisNames[kReadingAxes] = {"X", "Y", "Z", "Rx", "Ry", "Rz"};

InputName Text(std::uint32_t id) {
  return InputName{nullptr, id, 0, {}};
}

}  // namespace

InputName NameOfInput(ControllerKind kind, const InputDescriptor& input) {
  // Past this check the index is in range for kAxisNames and for the ID arithmetic below.
  if (!InputValid(input)) {
    return Text(kTextInputNone);
  }
  const bool pad = kind == ControllerKind::kXInput;
  switch (static_cast<InputKind>(input.kind)) {
    case InputKind::kNone:
      return Text(kTextInputNone);
    case InputKind::kButton:
      // A pad button beyond the table falls back to its number: index 10 becomes button 11.
      if (pad && input.index < kPadButtonCount) {
        return InputName{kPadButtons[input.index], 0, 0, {}};
      }
      return InputName{nullptr, kTextInputButton, input.index + 1, {}};
    case InputKind::kTrigger:
      if (pad) {
        return InputName{input.index == 0 ? "LT" : "RT", 0, 0, {}};
      }
      return Text(input.index == 0 ? kTextInputLeftTrigger : kTextInputRightTrigger);
    case InputKind::kDpad:
      return Text(kTextInputDpadUp + input.index);
    case InputKind::kAxis: {
      // A pad's sticks: X and Y the left one, Rx and Ry the right one, down positive.
      const std::uint32_t a = input.index;
      // Axes 2 and 5 belong to neither stick, so even on a pad they get the generic axis name.
      if (pad && (a == 0 || a == 1 || a == 3 || a == 4)) {
        // Each stick has four consecutive IDs: axis 4 with direction 1 gives 135 + 2 + 1 = 138,
        // right stick down.
        const std::uint32_t first = a < 3 ? kTextLeftStickLeft : kTextRightStickLeft;
        const bool vertical = a == 1 || a == 4;
        // left, right, up, down
        return Text(first + (vertical ? 2 : 0) + (input.direction == 1 ? 1 : 0));
      }
      InputName name = Text(kTextInputAxis);
      const char* axis = kAxisNames[a];
      // One or two letters, then the direction.
      const int letters = axis[1] == '\0' ? 1 : 2;
      // The longest result, such as "Rz-" with its NUL, fills the four characters exactly.
      name.axis[0] = axis[0];
      name.axis[1] = letters == 2 ? axis[1] : '\0';
      name.axis[letters] = input.direction == 1 ? '+' : '-';
      name.axis[letters + 1] = '\0';
      return name;
    }
  }
  return Text(kTextInputNone);
}
