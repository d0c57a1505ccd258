/*
 * Polls joystick 1 through the multimedia joystick functions and turns its readings into the
 * host's controller inputs. List asks for the device's capabilities and keeps the answer in caps_
 * and found_. Open relies on found_ and Read takes the axis count and ranges from caps_, so List
 * has to run first.
 */
#include "driverhost/win32/winmm_joystick.h"

#include <cstring>

std::uint32_t WinmmJoystick::List(DirectInputEntry* out, std::uint32_t capacity) {
  found_ = joyGetDevCapsA(JOYSTICKID1, &caps_, sizeof caps_) == JOYERR_NOERROR;
  if (!found_ || capacity == 0) {
    return 0;
  }
  out[0] = DirectInputEntry{};
  // The entry was zeroed above, so copying at most one byte less than the buffer leaves the name
  // terminated.
  std::strncpy(out[0].name, caps_.szPname, sizeof out[0].name - 1);
  return 1;
}

bool WinmmJoystick::Read(JoystickReading* reading) {
  JOYINFOEX info{};
  info.dwSize = sizeof info;
  info.dwFlags = JOY_RETURNALL;
  if (joyGetPosEx(JOYSTICKID1, &info) != JOYERR_NOERROR) {
    return false;
  }
  *reading = {};
  reading->axes = caps_.wNumAxes;
  const DWORD positions[4] = {info.dwXpos, info.dwYpos, info.dwZpos, info.dwRpos};
  const UINT minimum[4] = {caps_.wXmin, caps_.wYmin, caps_.wZmin, caps_.wRmin};
  const UINT maximum[4] = {caps_.wXmax, caps_.wYmax, caps_.wZmax, caps_.wRmax};
  // Its fourth axis is R, which DirectInput calls Rz.
  const int inputAxes[4] = {0, 1, 2, 5};
  for (int i = 0; i < 4; ++i) {
    reading->position[i] = positions[i];
    reading->minimum[i] = minimum[i];
    reading->maximum[i] = maximum[i];
    // Axes beyond wNumAxes keep the value from the reset above: with 2 axes, only inputs 0 and 1
    // are scaled, though all four raw positions and ranges are passed on.
    if (static_cast<UINT>(i) < caps_.wNumAxes) {
      reading->inputs.axis[inputAxes[i]] = AxisFromRange(positions[i], minimum[i], maximum[i]);
    }
  }
  reading->buttons = info.dwButtons;
  reading->inputs.buttons[0] = info.dwButtons;
  reading->inputs.dpad = DpadFromPov(info.dwPOV);
  return true;
}
