/*
 * Checks the conversion of a joystick reading into controller state, first the scaling of one
 * axis, then whole readings with absent axes and extra buttons. The last test feeds the resulting
 * axis 3 into DeriveButtonsHalf, tying the conversion to the driver's own button rule.
 */
#include "driverhost/joystick_axes.h"

#include <gtest/gtest.h>

#include "driver/derive_buttons.h"

namespace {

TEST(JoystickAxes, PositionsMapAroundTheCentre) {
  struct Row {
    std::uint32_t position, minimum, maximum, reads;
  } const rows[] = {
      {0, 0, 65535, 0},
      {65535, 0, 65535, 2 * kCentreReads},
      {32767, 0, 65535, 1000},
      {32768, 0, 65535, 1000},
      {100, 100, 300, 0},
      {200, 100, 300, kCentreReads},
      {150, 100, 300, 500},
      {50, 100, 300, 0},  // below the range: its low end
      {999, 100, 300, 2000},
      {7, 300, 300, kCentreReads},  // empty range rests
      {7, 300, 100, kCentreReads},
  };
  // Results must be rounded to nearest: 32767 of 65535 scales to about 999.98 on the 0..2000 span,
  // which truncation would turn into 999.
  for (const Row& row : rows) {
    EXPECT_EQ(AxisReads(row.position, row.minimum, row.maximum), row.reads)
        << row.position << " in " << row.minimum << ".." << row.maximum;
  }
}

TEST(JoystickAxes, MissingAxesRestAndOnlyFourButtonsCount) {
  JoystickReading reading{};
  reading.axes = 2;
  for (int axis = 0; axis < 4; ++axis) {
    reading.minimum[axis] = 0;
    reading.maximum[axis] = 100;
    reading.position[axis] = 0;
  }
  reading.position[1] = 100;
  // 0x35 sets bits 0, 2, 4 and 5; the low four bits leave 0x5. Buttons 5 and 6 are both down, so
  // they cancel out and axis 3 still rests.
  reading.buttons = 0x35;
  const ControllerState state = ControllerFromJoystick(reading);
  EXPECT_EQ(state.buttons, 0x5u);
  EXPECT_EQ(state.axisReads[0], 0u);
  EXPECT_EQ(state.axisReads[1], 2 * kCentreReads);
  EXPECT_EQ(state.axisReads[2], kCentreReads);
  EXPECT_EQ(state.axisReads[3], kCentreReads);
}

// A pad's buttons 5 and 6 move axis 3 to where the two-axis poll's half rule, around the centre
// the driver captures from a pad at rest, reads the controller's buttons 5 and 6.
TEST(JoystickAxes, PadButtonsFiveAndSixSetAxisThree) {
  struct Row {
    const char* label;
    std::uint32_t axes, buttons, axis3Position, axis3Reads, derived;
  } const rows[] = {
      {"button 5", 4, 0x10, 500, 0, 0x10},
      {"button 6", 4, 0x20, 500, 2 * kCentreReads, 0x20},
      {"button 6 with 1 and 7", 4, 0x61, 500, 2 * kCentreReads, 0x20},
      {"both", 4, 0x30, 700, 1400, 0},
      {"neither", 4, 0x0F, 700, 1400, 0},
      {"both, axis 3 low", 4, 0x30, 200, 400, 0x10},
      {"four buttons, axis 3 high", 4, 0x0F, 800, 1600, 0x20},
      {"button 5 on a two-axis pad", 2, 0x10, 500, 0, 0x10},
      {"neither on a two-axis pad", 2, 0x00, 900, kCentreReads, 0},
  };
  // With a range of 0..1000, reads are twice the position, so 700 gives 1400. Button 5 or 6 alone
  // overrides the position, even on a pad without axis 3; both or neither leave it in charge.
  // Derived buttons then follow the reads alone: 400 gives 0x10 and 1600 gives 0x20, while 1400 is
  // too near the centre to give either.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    JoystickReading reading{};
    reading.axes = row.axes;
    for (int axis = 0; axis < 4; ++axis) {
      reading.maximum[axis] = 1000;
      reading.position[axis] = 500;
    }
    reading.position[3] = row.axis3Position;
    reading.buttons = row.buttons;
    const ControllerState state = ControllerFromJoystick(reading);
    EXPECT_EQ(state.buttons, row.buttons & 0xF);
    EXPECT_EQ(state.axisReads[3], row.axis3Reads);
    EXPECT_EQ(state.axisReads[0], kCentreReads);  // only axis 3 moves
    EXPECT_EQ(DeriveButtonsHalf(state.axisReads[3], kCentreReads), row.derived);
  }
}

}  // namespace
