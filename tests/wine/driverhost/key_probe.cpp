#include "tests/wine/driverhost/key_probe.h"

#include "tests/wine/driverhost/probe_report.h"

namespace hostlink {

namespace {

LRESULT CALLBACK KeyWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN || message == WM_KEYUP) {
    // Bits 16 to 23 of lParam hold the scan code and bit 24 the extended flag: 0x001E0001 gives
    // 0x1E, not extended.
    SeenKeys().push_back({message, wParam, static_cast<UINT>((lParam >> 16) & 0xFF),
                          ((lParam >> 24) & 1) != 0, NowUs()});
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void DispatchAll() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    DispatchMessageA(&message);
  }
}

}  // namespace

std::vector<SeenKey>& SeenKeys() {
  static std::vector<SeenKey> seen;
  return seen;
}

HWND ShowKeyProbe(const char* className, const char* title) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = KeyWindowProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = className;
  // Registering a name twice in one process fails, so each probe needs its own class name.
  if (RegisterClassA(&windowClass) == 0) {
    return nullptr;
  }
  HWND window = CreateWindowExA(0, className, title, WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr,
                                nullptr, windowClass.hInstance, nullptr);
  if (window != nullptr) {
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    SetFocus(window);
  }
  return window;
}

void Pump(DWORD ms) {
  const DWORD end = GetTickCount() + ms;
  while (GetTickCount() < end) {
    DispatchAll();
    Sleep(5);
  }
}

void PumpAwake(DWORD ms) {
  const DWORD start = GetTickCount();
  for (;;) {
    DispatchAll();
    const DWORD waited = GetTickCount() - start;
    if (waited >= ms) {
      return;
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, ms - waited, QS_ALLINPUT);
  }
}

bool PumpUntil(bool (*done)(), DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    DispatchAll();
    if (done()) {
      return true;
    }
    // Unsigned subtraction stays right when the tick count wraps.
    const DWORD waited = GetTickCount() - start;
    if (waited >= timeoutMs) {
      return false;
    }
    // Woken by the message itself, so that its time is taken as it arrives.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, timeoutMs - waited, QS_ALLINPUT);
  }
}

}  // namespace hostlink
