#include "driverhost/win32/win32_keyboard_layouts.h"

#include <windows.h>

#ifndef MAPVK_VSC_TO_VK_EX
#define MAPVK_VSC_TO_VK_EX 3
#endif

KeyboardLayouts::Layout Win32KeyboardLayouts::ForegroundLayout() {
  const HWND front = GetForegroundWindow();
  // Thread 0 is the calling thread: with no window in front, the host's own layout.
  const DWORD thread = front != nullptr ? GetWindowThreadProcessId(front, nullptr) : 0;
  return reinterpret_cast<Layout>(GetKeyboardLayout(thread));
}

std::uint16_t Win32KeyboardLayouts::VirtualKey(std::uint8_t scanCode, bool extended,
                                               Layout layout) {
  const UINT code = extended ? 0xE000u | scanCode : scanCode;
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the handle came from GetKeyboardLayout
  return static_cast<std::uint16_t>(
      MapVirtualKeyExA(code, MAPVK_VSC_TO_VK_EX, reinterpret_cast<HKL>(layout)));
}
