// A low-level keyboard hook on a thread of its own, for as long as the object lives. Wine answers
// GetAsyncKeyState from a cache for up to 50 ms unless a low-level hook of the process saw a key
// since; such a hook makes its answers live, as a game's are on Windows. The hook's own thread
// answers at once, so the host's SendInput is not held up by the test's waits. With `mouseToo`, a
// low-level mouse hook beside it does the same for the mouse buttons' answers (VK_LBUTTON...).
#pragma once

#include <windows.h>

#include <atomic>
#include <thread>

class KeyboardHookThread {
 public:
  // `hook` sees every key (and must pass it on); the default passes it on at once.
  explicit KeyboardHookThread(HOOKPROC hook = Pass, bool mouseToo = false)
      : thread_([this, hook, mouseToo] {
          HHOOK installed = SetWindowsHookExA(WH_KEYBOARD_LL, hook, GetModuleHandleA(nullptr), 0);
          HHOOK mouse = mouseToo
                            ? SetWindowsHookExA(WH_MOUSE_LL, Pass, GetModuleHandleA(nullptr), 0)
                            : nullptr;
          MSG msg;
          PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue, for WM_QUIT
          id_ = GetCurrentThreadId();
          while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
            DispatchMessageA(&msg);
          }
          if (installed != nullptr) {
            UnhookWindowsHookEx(installed);
          }
          if (mouse != nullptr) {
            UnhookWindowsHookEx(mouse);
          }
        }) {
    while (id_ == 0) {
      Sleep(1);
    }
  }
  ~KeyboardHookThread() {
    PostThreadMessageA(id_, WM_QUIT, 0, 0);
    thread_.join();
  }
  KeyboardHookThread(const KeyboardHookThread&) = delete;
  KeyboardHookThread& operator=(const KeyboardHookThread&) = delete;

  // Passes every event on at once.
  static LRESULT CALLBACK Pass(int code, WPARAM w, LPARAM l) {
    return CallNextHookEx(nullptr, code, w, l);
  }

 private:
  std::atomic<DWORD> id_{0};
  std::thread thread_;
};
