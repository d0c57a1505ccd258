/*
 * Turns joystick and pad readings into port axis lengths and button lines. JoystickFromPad recasts
 * a pad as a two-axis joystick. ControllerFromWord scales the axes and lets button 5 or 6 overrule
 * axis 3; ControllerFromJoystick feeds it the reading's own buttons.
 */
#include "driverhost/joystick_axes.h"

std::uint32_t AxisReads(std::uint32_t position, std::uint32_t minimum, std::uint32_t maximum) {
  if (maximum <= minimum) {
    return kCentreReads;
  }
  if (position < minimum) {
    position = minimum;
  }
  if (position > maximum) {
    position = maximum;
  }
  // 64 bits, because a wide range times 2000 overflows 32. Over 0 to 65535, position 32767 gives
  // 65566767 / 65535 = 1000, where division without rounding would give 999.
  const std::uint64_t offset = position - minimum;
  const std::uint64_t span = static_cast<std::uint64_t>(maximum) - minimum;
  // Rounded to the nearest read, so the middle of an odd range lands on the centre.
  return static_cast<std::uint32_t>((offset * 2 * kCentreReads + span / 2) / span);
}

ControllerState ControllerFromJoystick(const JoystickReading& reading) {
  return ControllerFromWord(reading, reading.buttons & (kPadButton5 | kPadButton6 | 0xF), true);
}

ControllerState ControllerFromWord(const JoystickReading& reading, std::uint32_t word,
                                   bool axis3AsReported) {
  ControllerState state{};
  state.buttons = word & 0xF;
  for (std::uint32_t axis = 0; axis < 4; ++axis) {
    state.axisReads[axis] =
        axis < reading.axes
            ? AxisReads(reading.position[axis], reading.minimum[axis], reading.maximum[axis])
            : kCentreReads;
  }
  // The ends of axis 3's range lie beyond both thresholds of the half rule around the centre.
  if (!axis3AsReported) {
    state.axisReads[3] = kCentreReads;
  }
  switch (word & (kPadButton5 | kPadButton6)) {
    case kPadButton5:
      state.axisReads[3] = 0;
      break;
    case kPadButton6:
      state.axisReads[3] = 2 * kCentreReads;
      break;
    default:
      break;
  }
  return state;
}

JoystickReading JoystickFromPad(const PadState& pad) {
  JoystickReading reading{};
  reading.inputs = ReadingFromPad(pad);
  reading.buttons = reading.inputs.buttons[0];
  reading.axes = 2;
  for (std::uint32_t axis = 0; axis < 2; ++axis) {
    // Shifts the stick's lowest value to 0, which matches the minimum left at 0 above.
    reading.position[axis] = static_cast<std::uint32_t>(reading.inputs.axis[axis] - kAxisMin);
    reading.maximum[axis] = 65535;
  }
  return reading;
}
