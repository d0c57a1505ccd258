// The real joystick as a controller source: what reaches the host while it answers, when it stops
// answering, and when it comes back.
#include "driverhost/joystick_source.h"

#include <gtest/gtest.h>

namespace {

JoystickReading Stick(std::uint32_t buttons, std::uint32_t x = 500) {
  JoystickReading reading{};
  reading.axes = 2;
  reading.position[0] = x;
  reading.position[1] = 500;
  reading.maximum[0] = reading.maximum[1] = 1000;
  reading.buttons = buttons;
  return reading;
}

TEST(JoystickSource, LostStickLeavesThePortEmpty) {
  JoystickSource source;
  ControllerState update{};
  const JoystickReading held = Stick(0x1);
  ASSERT_TRUE(source.Next(&held, &update));
  EXPECT_EQ(update.buttons, 0x1u);
  EXPECT_EQ(source.status(), JoystickSource::Status::kPresent);

  // Unplugged with button 1 down: no button, every axis as an absent stick reads it.
  ASSERT_TRUE(source.Next(nullptr, &update));
  EXPECT_EQ(source.status(), JoystickSource::Status::kLost);
  EXPECT_EQ(update.buttons, 0u);
  for (const std::uint32_t reads : update.axisReads) {
    EXPECT_EQ(reads, kAbsentAxisReads);
  }
  EXPECT_TRUE(IsNoControllerState(update));
  // Further failures change nothing, so a source that takes over afterwards keeps its state.
  EXPECT_FALSE(source.Next(nullptr, &update));

  // Plugged in again, even at the same reading as before the loss, it drives the port again.
  ASSERT_TRUE(source.Next(&held, &update));
  EXPECT_EQ(update.buttons, 0x1u);
  EXPECT_EQ(update.axisReads[0], kCentreReads);
  EXPECT_EQ(source.status(), JoystickSource::Status::kPresent);
}

TEST(JoystickSource, OnlyChangesOfAnAnsweringStickArePassedOn) {
  JoystickSource source;
  ControllerState update{};
  // Never seen: a failure leaves the state to the other sources.
  EXPECT_FALSE(source.Next(nullptr, &update));
  EXPECT_EQ(source.status(), JoystickSource::Status::kNone);
  const JoystickReading rest = Stick(0);
  EXPECT_TRUE(source.Next(&rest, &update));
  EXPECT_FALSE(source.Next(&rest, &update));  // resting: the pipe and the window keep theirs
  const JoystickReading moved = Stick(0, 1000);
  ASSERT_TRUE(source.Next(&moved, &update));
  EXPECT_EQ(update.axisReads[0], 2 * kCentreReads);
}

TEST(JoystickSource, StatusLineTellsAnEmptyPortFromALostStick) {
  const ControllerState empty = NoControllerState();
  ControllerState rest{};
  rest.axisReads[0] = rest.axisReads[1] = rest.axisReads[2] = rest.axisReads[3] = kCentreReads;
  ControllerState emptyButHeld = empty;
  emptyButHeld.buttons = 0x2;
  struct Row {
    const ControllerState* state;
    JoystickSource::Status joystick;
    const char* text;
  } const rows[] = {
      {&empty, JoystickSource::Status::kLost,
       "Joystick 1 stopped answering: no controller on the port"},
      {&empty, JoystickSource::Status::kNone, "No controller on the port: every axis times out"},
      {&emptyButHeld, JoystickSource::Status::kNone, "Controller: this window or the pipe"},
      {&rest, JoystickSource::Status::kPresent, "Controller: joystick 1"},
      {&rest, JoystickSource::Status::kLost, "Controller: this window or the pipe"},
  };
  for (const Row& row : rows) {
    EXPECT_STREQ(ControllerStatusText(*row.state, row.joystick), row.text);
  }
}

}  // namespace
