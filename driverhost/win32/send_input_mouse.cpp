#include "driverhost/win32/send_input_mouse.h"

#include <windows.h>

#include "common/timed_macro.h"

namespace {

// The flags and data of one button's event; back and forward are the X buttons 1 and 2.
void ButtonInput(std::uint8_t button, bool up, MOUSEINPUT& mi) {
  switch (button) {
    case kMouseLeft:
      mi.dwFlags = up ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN;
      break;
    case kMouseRight:
      mi.dwFlags = up ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_RIGHTDOWN;
      break;
    case kMouseMiddle:
      mi.dwFlags = up ? MOUSEEVENTF_MIDDLEUP : MOUSEEVENTF_MIDDLEDOWN;
      break;
    default:
      mi.dwFlags = up ? MOUSEEVENTF_XUP : MOUSEEVENTF_XDOWN;
      mi.mouseData = button == kMouseBack ? XBUTTON1 : XBUTTON2;
      break;
  }
}

}  // namespace

std::uint32_t SendInputMouse::Send(const ForcedMouseEvent* events, std::uint32_t count) {
  INPUT inputs[2 * 5 + 1] = {};
  if (count > sizeof inputs / sizeof inputs[0]) {
    count = sizeof inputs / sizeof inputs[0];
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    INPUT& input = inputs[i];
    input.type = INPUT_MOUSE;  // no move: dx and dy stay 0 and MOUSEEVENTF_MOVE is not set
    if (events[i].button == 0) {
      input.mi.dwFlags = MOUSEEVENTF_WHEEL;
      // A notch is WHEEL_DELTA; positive turns away from the user.
      input.mi.mouseData = static_cast<DWORD>(events[i].wheel * WHEEL_DELTA);
    } else {
      ButtonInput(events[i].button, events[i].up, input.mi);
    }
  }
  const UINT taken = SendInput(count, inputs, sizeof(INPUT));
  return taken < count ? taken : count;
}
