// Joystick 1 through the multimedia joystick functions: found by its capabilities, read with
// joyGetPosEx. It signals no change, so the reader polls it.
#pragma once

#include <windows.h>

#include <mmsystem.h>

#include "driverhost/joystick_reader.h"

class WinmmJoystick final : public JoystickDevice {
 public:
  bool Find() override;
  bool Read(JoystickReading* reading) override;
  bool SignalsChanges() override { return false; }

 private:
  JOYCAPSA caps_{};
};
