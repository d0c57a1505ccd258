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
  bool ticking = false;    // the timer runs periodically, every poll
  // The setting is read before the first look; afterwards when the event says it changed. Each
  // pass of a 2 ms poll makes a single wait: at Wine's server every extra call counts 500 times a
  // second.
  bool settingChanged = true;
  for (;;) {
    ControllerState update{};
    if (settingChanged) {
      settingChanged = false;
      const ControllerSetting setting = readSetting_();
      device_->Choose(setting.choice);
      if (reader.Reconfigure(setting.inputs, setting.chosen, &update, setting.shift)) {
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
    // The polls wait for the timer, set once to fire every 2 ms while they last; the looks every
    // 2 s need no precision.
    if (polling && !ticking && timer != nullptr) {
      LARGE_INTEGER due;
      due.QuadPart = -static_cast<LONGLONG>(wait.ms) * 10000;  // relative, in 100 ns units
      ticking = SetWaitableTimer(timer, &due, static_cast<LONG>(wait.ms), nullptr, nullptr, FALSE);
    } else if (!polling && ticking) {
      CancelWaitableTimer(timer);
      ticking = false;
    }
    // A device that is polled signals nothing, so the timer takes the signal's place.
    const HANDLE handles[3] = {stop_, setting_, ticking ? timer : change_};
    const DWORD count = ticking || wait.untilSignal ? 3 : 2;
    const DWORD woken = WaitForMultipleObjects(count, handles, FALSE, ticking ? INFINITE : wait.ms);
    if (woken == WAIT_OBJECT_0) {
      break;
    }
    settingChanged = woken == WAIT_OBJECT_0 + 1;
  }
  if (fineTimer) {
    timeEndPeriod(1);
  }
  if (timer != nullptr) {
    CloseHandle(timer);
  }
}
