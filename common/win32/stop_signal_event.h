// The stop signal on Win32 (common/stop_signal.h): the helper makes and sets it; each program
// watches for it and closes its own window when a trusted one is set.
#pragma once

#include <windows.h>

#include <thread>

// Whether the open event's owner is the system or the administrators group (the handle needs
// READ_CONTROL).
bool TrustedStopSignal(HANDLE event);

// Makes the stop signal with its access list (manual reset, not set), or opens it when it is
// there already. nullptr when it cannot be had, or when a program would not obey it: its owner
// is another (a user made the name first).
HANDLE MakeStopSignal();

// Watches for the stop signal on a thread of its own: the event may not exist yet, so the thread
// looks for it every kLookMs until it finds one it trusts, then waits on it. When it is set, the
// thread posts WM_CLOSE to the window once, as the user's own close would, and ends.
class StopSignalWatch {
 public:
  // A second: a stopping helper waits five for the programs to close, and each look (a wait
  // that times out, an open that fails) is two round trips to the system that every idle
  // program pays while no installer runs.
  static constexpr DWORD kLookMs = 1000;

  StopSignalWatch() = default;
  ~StopSignalWatch() { Stop(); }
  StopSignalWatch(const StopSignalWatch&) = delete;
  StopSignalWatch& operator=(const StopSignalWatch&) = delete;

  void Start(HWND window);
  // Ends the watch; safe to call twice.
  void Stop();

 private:
  void Watch(HWND window);

  HANDLE quit_ = nullptr;
  std::thread thread_;
};
