// The idle baseline that tools/measure_agent_cpu.sh and tools/measure_editor.sh hold the agent and
// the editor to: a plain window with the same window timers as the program measured, whose timer
// messages do nothing. Its CPU share is what those timers alone cost on this machine right now.
// A period written "tN" is instead a thread woken every N ms by a periodic waitable timer, as the
// driver host's joystick thread is while it reads an XInput pad.
// Usage: bare_timer_window.exe SECONDS PERIOD_MS|tPERIOD_MS [...]
#include <windows.h>

#include <cstdlib>

namespace {

constexpr UINT_PTR kEndTimer = 1000;

DWORD WINAPI WaitableTimerThread(void* periodMs) {
  HANDLE timer = CreateWaitableTimerW(nullptr, FALSE, nullptr);
  LARGE_INTEGER due{};
  due.QuadPart = -1;
  const LONG period = static_cast<LONG>(reinterpret_cast<INT_PTR>(periodMs));
  if (timer == nullptr || !SetWaitableTimer(timer, &due, period, nullptr, nullptr, FALSE)) {
    return 1;
  }
  for (;;) {
    WaitForSingleObject(timer, INFINITE);
  }
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && wParam == kEndTimer) {
    DestroyWindow(window);
    return 0;
  }
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    return 2;
  }
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  windowClass.lpszClassName = "BareTimerWindow";
  RegisterClassA(&windowClass);
  HWND window = CreateWindowA("BareTimerWindow", "bare timers", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                              0, 240, 120, nullptr, nullptr, windowClass.hInstance, nullptr);
  if (window == nullptr) {
    return 1;
  }
  for (int i = 2; i < argc; ++i) {
    if (argv[i][0] == 't') {
      const INT_PTR period = std::atoi(argv[i] + 1);
      CreateThread(nullptr, 0, WaitableTimerThread, reinterpret_cast<void*>(period), 0, nullptr);
    } else {
      SetTimer(window, static_cast<UINT_PTR>(i), static_cast<UINT>(std::atoi(argv[i])), nullptr);
    }
  }
  SetTimer(window, kEndTimer, static_cast<UINT>(std::atoi(argv[1]) * 1000), nullptr);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    DispatchMessageA(&message);
  }
  return 0;
}
