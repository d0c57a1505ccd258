/*
 * A session message and a foreground hook both end in TickThread::RetryOwedNow, which only sets an
 * event, so the retry itself runs on the tick thread. Start publishes that thread in g_ticks
 * before the window and the hook exist, and Stop removes both before clearing it. Start and Stop
 * belong on the same thread, because Windows lets only the creating thread destroy a window or
 * remove its hook.
 */
#include "driverhost/win32/input_change_watch.h"

#include <wtsapi32.h>

#include "driverhost/win32/tick_thread.h"

namespace {

constexpr char kWindowClass[] = "T63JOY_InputChange";

// The one watch of the process, for the hook's callback, which carries no context.
TickThread* g_ticks = nullptr;

}  // namespace

LRESULT CALLBACK InputChangeWatch::WindowProc(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
  // A lock or a disconnect falls through to the default handling, since keys would still be
  // refused then.
  if (message == WM_WTSSESSION_CHANGE && g_ticks != nullptr &&
      (wParam == WTS_SESSION_UNLOCK || wParam == WTS_CONSOLE_CONNECT ||
       wParam == WTS_REMOTE_CONNECT || wParam == WTS_SESSION_LOGON)) {
    g_ticks->RetryOwedNow();
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void CALLBACK InputChangeWatch::OnForeground(HWINEVENTHOOK, DWORD, HWND, LONG, LONG, DWORD, DWORD) {
  if (g_ticks != nullptr) {
    g_ticks->RetryOwedNow();
  }
}

void InputChangeWatch::Start(HINSTANCE instance, TickThread* ticks) {
  // While one watch runs, a second Start changes nothing.
  if (g_ticks != nullptr || ticks == nullptr) {
    return;
  }
  g_ticks = ticks;
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = &InputChangeWatch::WindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kWindowClass;
  // On a Start after a Stop the class still exists; this call then fails and the window uses the
  // existing class.
  RegisterClassA(&windowClass);
  // A hidden top-level window: the session's messages go to such windows.
  window_ = CreateWindowExA(0, kWindowClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance,
                            nullptr);
  sessionMessages_ =
      window_ != nullptr && WTSRegisterSessionNotification(window_, NOTIFY_FOR_THIS_SESSION);
  hook_ = SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr,
                          &InputChangeWatch::OnForeground, 0, 0,
                          WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
}

void InputChangeWatch::Stop() {
  if (hook_ != nullptr) {
    UnhookWinEvent(hook_);
    hook_ = nullptr;
  }
  // Unregistering needs the window handle, so it comes before DestroyWindow.
  if (sessionMessages_) {
    WTSUnRegisterSessionNotification(window_);
    sessionMessages_ = false;
  }
  if (window_ != nullptr) {
    DestroyWindow(window_);
    window_ = nullptr;
  }
  g_ticks = nullptr;
}
