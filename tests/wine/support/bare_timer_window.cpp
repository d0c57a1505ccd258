// The idle baseline that tools/measure_agent_cpu.sh and tools/measure_editor.sh hold the agent and
// the editor to: a plain window with the same window timers as the program measured, whose timer
// messages do nothing. Its CPU share is what those timers alone cost on this machine right now.
// Usage: bare_timer_window.exe SECONDS PERIOD_MS [PERIOD_MS ...]
#include <windows.h>

#include <cstdlib>

namespace {

constexpr UINT_PTR kEndTimer = 1000;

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
    SetTimer(window, static_cast<UINT_PTR>(i), static_cast<UINT>(std::atoi(argv[i])), nullptr);
  }
  SetTimer(window, kEndTimer, static_cast<UINT>(std::atoi(argv[1]) * 1000), nullptr);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    DispatchMessageA(&message);
  }
  return 0;
}
