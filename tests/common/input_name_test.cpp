// The names an input is shown by: an XInput pad's as printed on it, any other controller's by
// number, and the translated texts of d-pads and sticks.
#include "common/input_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr std::uint8_t kNone = static_cast<std::uint8_t>(InputKind::kNone);
constexpr std::uint8_t kButton = static_cast<std::uint8_t>(InputKind::kButton);
constexpr std::uint8_t kTrigger = static_cast<std::uint8_t>(InputKind::kTrigger);
constexpr std::uint8_t kDpad = static_cast<std::uint8_t>(InputKind::kDpad);
constexpr std::uint8_t kAxis = static_cast<std::uint8_t>(InputKind::kAxis);

// A name as one string: the fixed one, else "#ID" with its number or axis.
std::string Shown(const InputName& name) {
  if (name.fixed != nullptr) {
    return name.fixed;
  }
  std::string shown = "#" + std::to_string(name.textId);
  if (name.number != 0) {
    shown += " " + std::to_string(name.number);
  }
  if (name.axis[0] != '\0') {
    shown += std::string(" ") + name.axis;
  }
  return shown;
}

TEST(InputName, APadsInputsGoByItsOwnNamesAndOthersByNumber) {
  struct Case {
    InputDescriptor input;
    const char* pad;    // read from an XInput pad
    const char* other;  // from a DirectInput device, or one not known
  };
  const std::vector<Case> cases = {
      {{kButton, 0, 0, 0}, "A", "#81 1"},
      {{kButton, 1, 0, 0}, "B", "#81 2"},
      {{kButton, 2, 0, 0}, "X", "#81 3"},
      {{kButton, 3, 0, 0}, "Y", "#81 4"},
      {{kButton, 4, 0, 0}, "LB", "#81 5"},
      {{kButton, 5, 0, 0}, "RB", "#81 6"},
      {{kButton, 6, 0, 0}, "Back", "#81 7"},
      {{kButton, 7, 0, 0}, "Start", "#81 8"},
      {{kButton, 8, 0, 0}, "LS", "#81 9"},
      {{kButton, 9, 0, 0}, "RS", "#81 10"},
      {{kButton, 10, 0, 0}, "#81 11", "#81 11"},  // no such pad button: its number
      {{kButton, 127, 0, 0}, "#81 128", "#81 128"},
      {{kTrigger, 0, 0, 30}, "LT", "#82"},
      {{kTrigger, 1, 0, 30}, "RT", "#83"},
      {{kDpad, 0, 0, 0}, "#84", "#84"},
      {{kDpad, 1, 0, 0}, "#85", "#85"},
      {{kDpad, 2, 0, 0}, "#86", "#86"},
      {{kDpad, 3, 0, 0}, "#87", "#87"},
      // The left stick on X and Y, the right one on Rx and Ry, down positive.
      {{kAxis, 0, 0, 50}, "#131", "#88 X-"},
      {{kAxis, 0, 1, 50}, "#132", "#88 X+"},
      {{kAxis, 1, 0, 50}, "#133", "#88 Y-"},
      {{kAxis, 1, 1, 50}, "#134", "#88 Y+"},
      {{kAxis, 3, 0, 50}, "#135", "#88 Rx-"},
      {{kAxis, 3, 1, 50}, "#136", "#88 Rx+"},
      {{kAxis, 4, 0, 50}, "#137", "#88 Ry-"},
      {{kAxis, 4, 1, 50}, "#138", "#88 Ry+"},
      {{kAxis, 2, 1, 50}, "#88 Z+", "#88 Z+"},  // no pad has it
      {{kAxis, 5, 0, 50}, "#88 Rz-", "#88 Rz-"},
      {{kNone, 0, 0, 0}, "#89", "#89"},
      {{kButton, 128, 0, 0}, "#89", "#89"},  // not sound: shown as unassigned
      {{kAxis, 0, 2, 50}, "#89", "#89"},
  };
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.input.kind) + "/" + std::to_string(c.input.index) +
                             "/" + std::to_string(c.input.direction);
    EXPECT_EQ(Shown(NameOfInput(ControllerKind::kXInput, c.input)), c.pad) << what;
    EXPECT_EQ(Shown(NameOfInput(ControllerKind::kDirectInput, c.input)), c.other) << what;
    EXPECT_EQ(Shown(NameOfInput(ControllerKind::kFirst, c.input)), c.other) << what;
  }
}

}  // namespace
