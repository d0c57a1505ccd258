#include "driverhost/win32/winmm_joystick.h"

bool WinmmJoystick::Find() {
  return joyGetDevCapsA(JOYSTICKID1, &caps_, sizeof caps_) == JOYERR_NOERROR;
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
  for (int i = 0; i < 4; ++i) {
    reading->position[i] = positions[i];
    reading->minimum[i] = minimum[i];
    reading->maximum[i] = maximum[i];
  }
  reading->buttons = info.dwButtons;
  return true;
}
