// Joystick 1 through the multimedia joystick functions, where DirectInput is missing: listed as
// the one controller while it answers, read with joyGetPosEx. It signals no change, so the reader
// polls it.
#pragma once

#include <windows.h>

#include <mmsystem.h>

#include "driverhost/chosen_controller.h"

class WinmmJoystick final : public DirectInputPort {
 public:
  std::uint32_t List(DirectInputEntry* out, std::uint32_t capacity) override;
  bool Open(std::uint32_t index) override { return index == 0 && found_; }
  bool Read(JoystickReading* reading) override;
  bool SignalsChanges() override { return false; }
  void Close() override {}

 private:
  JOYCAPSA caps_{};
  bool found_ = false;
};
