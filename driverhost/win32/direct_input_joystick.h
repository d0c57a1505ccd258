// DirectInput's game controllers for the host's chosen controller: listed at each look, one opened
// and read. DirectInput sets an event at each change of the device's state (where the device is
// not one that must be polled), so the reader waits for that instead of polling. Axes X, Y, Z and
// R (Rz) drive the port on a range of 0 to 65535; every input (128 buttons, six axes, the first
// hat) goes to the mapping. An axis the device lacks rests.
#pragma once

#include "common/win32/direct_input_controllers.h"
#include "driverhost/chosen_controller.h"

class DirectInputJoystick final : public DirectInputPort {
 public:
  // `window`: a top-level window of the process (DirectInput's cooperation is per window);
  // `change`: the event DirectInput sets at each change.
  DirectInputJoystick(HWND window, HANDLE change) : window_(window), change_(change) {}
  ~DirectInputJoystick();
  DirectInputJoystick(const DirectInputJoystick&) = delete;
  DirectInputJoystick& operator=(const DirectInputJoystick&) = delete;

  // False when DirectInput is not there at all (the caller then reads through winmm).
  bool Open();
  std::uint32_t List(DirectInputEntry* out, std::uint32_t capacity) override;
  bool Open(std::uint32_t index) override;
  bool Read(JoystickReading* reading) override;
  bool SignalsChanges() override { return signals_; }
  void Close() override;

 private:
  HWND window_;
  HANDLE change_;
  IDirectInput8A* input_ = nullptr;
  IDirectInputDevice8A* device_ = nullptr;
  GUID listed_[kMaxControllers] = {};
  std::uint32_t listedCount_ = 0;
  bool hasAxis_[6] = {};
  bool signals_ = false;
};
