#include "driverhost/win32/joystick_thread.h"

#include <mmsystem.h>

#include "driverhost/win32/high_resolution_timer.h"

namespace {

// The timer of the 2 ms polls. The high-resolution one keeps its time whatever resolution the
// system timer runs at: Windows 11 grants a process whose windows are all hidden no finer
// resolution, so timeBeginPeriod(1) with a plain wait would poll every 15.6 ms there. Where the
// flag is refused (before Windows 10 1803) a plain waitable timer is made, and
// those systems still honour timeBeginPeriod, which the polls then ask for. Wine takes the flag;
// its timer object costs about a third more CPU there than a plain timed wait for the same rate,
// on a path only a joystick that signals nothing takes (measured with a polled device).
HANDLE MakePollTimer(bool* highResolution) {
  HANDLE timer = CreateHighResolutionTimer();
  *highResolution = timer != nullptr;
  if (timer == nullptr) {
    timer = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
  }
  return timer;
}

}  // namespace

JoystickThread::JoystickThread()
    : stop_(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
      change_(CreateEventA(nullptr, FALSE, FALSE, nullptr)),
      setting_(CreateEventA(nullptr, FALSE, FALSE, nullptr)) {}

JoystickThread::~JoystickThread() {
  Stop();
  for (HANDLE handle : {stop_, change_, setting_}) {
    if (handle != nullptr) {
      CloseHandle(handle);
    }
  }
}

bool JoystickThread::Start(DriverHost* host, ChosenController* device,
                           ControllerSetting (*readSetting)()) {
  if (thread_.joinable() || host == nullptr || device == nullptr || readSetting == nullptr ||
      stop_ == nullptr || change_ == nullptr || setting_ == nullptr) {
    return false;
  }
  host_ = host;
  device_ = device;
  readSetting_ = readSetting;
  SetEvent(setting_);  // the setting is read before the first look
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
  bool highResolution = false;
  const HANDLE timer = MakePollTimer(&highResolution);
  bool fineTimer = false;  // the system timer asked for 1 ms, for the 2 ms polls
  for (;;) {
    ControllerState update{};
    if (WaitForSingleObject(setting_, 0) == WAIT_OBJECT_0) {
      const ControllerSetting setting = readSetting_();
      device_->Choose(setting.choice);
      if (reader.Reconfigure(setting.inputs, setting.chosen, &update)) {
        host_->SetController(update);
      }
    }
    if (reader.Look(*device_, &update)) {
      host_->SetController(update);
    }
    status_ = reader.status();
    const JoystickReader::Wait wait = reader.NextWait();
    const bool polling = wait.ms == JoystickReader::kPollMs;
    if (polling != fineTimer && !highResolution) {
      fineTimer = polling;
      if (polling) {
        timeBeginPeriod(1);
      } else {
        timeEndPeriod(1);
      }
    }
    // The polls wait for the timer; the looks every 2 s need no precision.
    LARGE_INTEGER due;
    due.QuadPart = -static_cast<LONGLONG>(wait.ms) * 10000;  // relative, in 100 ns units
    const bool timed =
        polling && timer != nullptr && SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE);
    // A device that is polled signals nothing, so the timer takes the signal's place.
    const HANDLE handles[3] = {stop_, setting_, timed ? timer : change_};
    const DWORD count = timed || wait.untilSignal ? 3 : 2;
    const DWORD woken = WaitForMultipleObjects(count, handles, FALSE, timed ? INFINITE : wait.ms);
    if (woken == WAIT_OBJECT_0) {
      break;
    }
    if (woken == WAIT_OBJECT_0 + 1) {
      SetEvent(setting_);  // taken by the wait: kept for the top of the loop
    }
  }
  if (fineTimer) {
    timeEndPeriod(1);
  }
  if (timer != nullptr) {
    CloseHandle(timer);
  }
}
