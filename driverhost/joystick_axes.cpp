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
  const std::uint64_t offset = position - minimum;
  const std::uint64_t span = static_cast<std::uint64_t>(maximum) - minimum;
  // Rounded to the nearest read, so the middle of an odd range lands on the centre.
  return static_cast<std::uint32_t>((offset * 2 * kCentreReads + span / 2) / span);
}

ControllerState ControllerFromJoystick(const JoystickReading& reading) {
  ControllerState state{};
  state.buttons = reading.buttons & 0xF;
  for (std::uint32_t axis = 0; axis < 4; ++axis) {
    state.axisReads[axis] =
        axis < reading.axes
            ? AxisReads(reading.position[axis], reading.minimum[axis], reading.maximum[axis])
            : kCentreReads;
  }
  // The ends of axis 3's range lie beyond both thresholds of the half rule around the centre.
  switch (reading.buttons & (kPadButton5 | kPadButton6)) {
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
