#include "driverhost/win32/joystick_thread.h"

#include <mmsystem.h>

JoystickThread::JoystickThread()
    : stop_(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
      change_(CreateEventA(nullptr, FALSE, FALSE, nullptr)) {}

JoystickThread::~JoystickThread() {
  Stop();
  for (HANDLE handle : {stop_, change_}) {
    if (handle != nullptr) {
      CloseHandle(handle);
    }
  }
}

bool JoystickThread::Start(DriverHost* host, JoystickDevice* device) {
  if (thread_.joinable() || host == nullptr || device == nullptr || stop_ == nullptr ||
      change_ == nullptr) {
    return false;
  }
  host_ = host;
  device_ = device;
  ResetEvent(stop_);
  thread_ = std::thread([this] { Run(); });
  return true;
}

void JoystickThread::Stop() {
  if (thread_.joinable()) {
    SetEvent(stop_);
    thread_.join();
  }
}

void JoystickThread::Run() {
  JoystickReader reader;
  bool fineTimer = false;  // the system timer at 1 ms, for the 2 ms polls
  for (;;) {
    ControllerState update{};
    if (reader.Look(*device_, &update)) {
      host_->SetController(update);
    }
    status_ = reader.status();
    const JoystickReader::Wait wait = reader.NextWait();
    const bool polling = wait.ms == JoystickReader::kPollMs;
    if (polling != fineTimer) {
      fineTimer = polling;
      if (polling) {
        timeBeginPeriod(1);
      } else {
        timeEndPeriod(1);
      }
    }
    const HANDLE handles[2] = {stop_, change_};
    if (WaitForMultipleObjects(wait.untilSignal ? 2 : 1, handles, FALSE, wait.ms) ==
        WAIT_OBJECT_0) {
      break;
    }
  }
  if (fineTimer) {
    timeEndPeriod(1);
  }
}
