#include "driverhost/win32/send_input_keys.h"

#include <windows.h>

std::uint32_t SendInputKeys::Send(const ForcedKeyEvent* events, std::uint32_t count) {
  INPUT inputs[kMaxPassBytes] = {};
  if (count > kMaxPassBytes) {
    count = kMaxPassBytes;
  }
  const PassKeys pass(layouts_);
  for (std::uint32_t i = 0; i < count; ++i) {
    const KeyInput key = pass.Make(events[i].scanCode, events[i].extended, events[i].keyUp);
    INPUT& input = inputs[i];
    input.type = INPUT_KEYBOARD;
    // With the scan-code flag the system takes the character from the code in the layout of the
    // program that receives it; the virtual key beside it serves where the flag is not honoured.
    input.ki.wVk = key.virtualKey;
    input.ki.wScan = key.scanCode;
    input.ki.dwFlags = KEYEVENTF_SCANCODE | (key.extended ? KEYEVENTF_EXTENDEDKEY : 0) |
                       (key.keyUp ? KEYEVENTF_KEYUP : 0);
  }
  // The count the input took, the first that many. Input into a window of a higher integrity
  // level, or while a secure desktop is up, may be refused with no other sign.
  const UINT taken = SendInput(count, inputs, sizeof(INPUT));
  return taken < count ? taken : count;
}
