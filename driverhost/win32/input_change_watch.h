// Tells the tick thread when the keyboard input may take keys it refused: the session was
// unlocked or connected again (the lock screen or another user's desktop went), or another window
// came to the front (a program run as administrator lost it). On the thread that runs the message
// loop: the session messages come to a hidden window of its own, the foreground change to a
// window event hook, and both need that loop.
#pragma once

#include <windows.h>

class TickThread;

class InputChangeWatch {
 public:
  InputChangeWatch() = default;
  ~InputChangeWatch() { Stop(); }
  InputChangeWatch(const InputChangeWatch&) = delete;
  InputChangeWatch& operator=(const InputChangeWatch&) = delete;

  // Starts telling `ticks`; what the system refuses (no session messages, no hook) is left out:
  // the thread's own retries still come.
  void Start(HINSTANCE instance, TickThread* ticks);
  void Stop();

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static void CALLBACK OnForeground(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object,
                                    LONG child, DWORD thread, DWORD time);

  HWND window_ = nullptr;
  HWINEVENTHOOK hook_ = nullptr;
  bool sessionMessages_ = false;
};
