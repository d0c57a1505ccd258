#include "driverhost/win32/send_input_keys.h"

#include <windows.h>

#ifndef MAPVK_VSC_TO_VK_EX
#define MAPVK_VSC_TO_VK_EX 3
#endif

namespace {

// The virtual key of a scan code; programs that read characters need it beside the scan code.
WORD VirtualKey(const ForcedKeyEvent& event) {
  UINT code = event.scanCode;
  if (event.extended) {
    const UINT key = MapVirtualKeyA(0xE000 | code, MAPVK_VSC_TO_VK_EX);
    if (key != 0) {
      return static_cast<WORD>(key);
    }
  }
  return static_cast<WORD>(MapVirtualKeyA(code, MAPVK_VSC_TO_VK_EX));
}

}  // namespace

void SendInputKeys::Send(const ForcedKeyEvent* events, std::uint32_t count) {
  INPUT inputs[kMaxPassBytes] = {};
  if (count > kMaxPassBytes) {
    count = kMaxPassBytes;
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    INPUT& input = inputs[i];
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = VirtualKey(events[i]);
    input.ki.wScan = events[i].scanCode;
    input.ki.dwFlags =
        (events[i].extended ? KEYEVENTF_EXTENDEDKEY : 0) | (events[i].keyUp ? KEYEVENTF_KEYUP : 0);
  }
  // As with the keyboard driver's own service, keys the input does not take are not sent again.
  SendInput(count, inputs, sizeof(INPUT));
}
