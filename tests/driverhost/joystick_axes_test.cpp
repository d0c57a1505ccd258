#include "driverhost/joystick_axes.h"

#include <gtest/gtest.h>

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
  reading.buttons = 0x35;
  const ControllerState state = ControllerFromJoystick(reading);
  EXPECT_EQ(state.buttons, 0x5u);
  EXPECT_EQ(state.axisReads[0], 0u);
  EXPECT_EQ(state.axisReads[1], 2 * kCentreReads);
  EXPECT_EQ(state.axisReads[2], kCentreReads);
  EXPECT_EQ(state.axisReads[3], kCentreReads);
}

}  // namespace
