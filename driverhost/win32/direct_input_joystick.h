// The first game controller through DirectInput, which sets an event at each change of the
// device's state (where the device is not one that must be polled), so the reader waits for that
// instead of polling. Axes X, Y, Z and R (Rz) on a range of 0 to 65535, buttons in order; an axis
// the device lacks rests.
#pragma once

#include <windows.h>

#ifndef DIRECTINPUT_VERSION
#define DIRECTINPUT_VERSION 0x0800
#endif
#include <dinput.h>

#include "driverhost/joystick_reader.h"

class DirectInputJoystick final : public JoystickDevice {
 public:
  // `window`: a top-level window of the process (DirectInput's cooperation is per window);
  // `change`: the event DirectInput sets at each change.
  DirectInputJoystick(HWND window, HANDLE change) : window_(window), change_(change) {}
  ~DirectInputJoystick();
  DirectInputJoystick(const DirectInputJoystick&) = delete;
  DirectInputJoystick& operator=(const DirectInputJoystick&) = delete;

  // False when DirectInput is not there at all (the caller then reads through winmm).
  bool Open();
  bool Find() override;
  bool Read(JoystickReading* reading) override;
  bool SignalsChanges() override { return signals_; }

 private:
  void Drop();

  HWND window_;
  HANDLE change_;
  IDirectInput8A* input_ = nullptr;
  IDirectInputDevice8A* device_ = nullptr;
  bool hasAxis_[4] = {};
  bool signals_ = false;
};
