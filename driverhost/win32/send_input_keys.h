// Forced keys into the real keyboard input: one SendInput call per pass, as scan codes, with the
// virtual keys of the layout of the program in front; says how many of them it took.
#pragma once

#include "driverhost/host_platform.h"
#include "driverhost/win32/win32_keyboard_layouts.h"

class SendInputKeys final : public KeyOutput {
 public:
  std::uint32_t Send(const ForcedKeyEvent* events, std::uint32_t count) override;

 private:
  Win32KeyboardLayouts layouts_;
};
