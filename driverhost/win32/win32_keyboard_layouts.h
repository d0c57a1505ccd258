// The platform's keyboard layouts: the one of the thread that owns the foreground window, and
// scan codes mapped in a given layout.
#pragma once

#include "driverhost/key_layout.h"

class Win32KeyboardLayouts final : public KeyboardLayouts {
 public:
  Layout ForegroundLayout() override;
  std::uint16_t VirtualKey(std::uint8_t scanCode, bool extended, Layout layout) override;
};
