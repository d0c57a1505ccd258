// The joystick reader on a thread of its own: a window timer cannot wait as little as the
// reader's 2 ms. Each change it decides on becomes the host's controller state at once; a change
// of the user's controller setting is taken between two looks.
#pragma once

#include <windows.h>

#include <atomic>
#include <thread>

#include "common/controller_setting.h"
#include "driverhost/chosen_controller.h"
#include "driverhost/driver_host.h"
#include "driverhost/joystick_reader.h"

class JoystickThread {
 public:
  JoystickThread();
  ~JoystickThread();
  JoystickThread(const JoystickThread&) = delete;
  JoystickThread& operator=(const JoystickThread&) = delete;
  // Reads `device` for `host` until Stop; the first look is made at once, after the user's
  // controller setting is read with `readSetting`.
  bool Start(DriverHost* host, ChosenController* device, ControllerSetting (*readSetting)());
  // The user's controller setting changed: read again at once, on the thread.
  void SettingChanged() { SetEvent(setting_); }
  void Stop();
  // The reader's view of the joystick, for the controller window.
  JoystickSource::Status status() const { return status_.load(); }
  // The event a device that signals its changes sets; the thread waits for it.
  HANDLE changeEvent() const { return change_; }

 private:
  void Run();

  DriverHost* host_ = nullptr;
  ChosenController* device_ = nullptr;
  ControllerSetting (*readSetting_)() = nullptr;
  HANDLE stop_ = nullptr;
  HANDLE change_ = nullptr;
  HANDLE setting_ = nullptr;
  std::atomic<JoystickSource::Status> status_{JoystickSource::Status::kNone};
  std::thread thread_;
};
