// Keys named by their code ("K1E", "E0:4D" for an extended one), the mouse and wheel in English:
// macro texts a test can read without the platform's key names.
#pragma once

#include <cstdio>
#include <string>

#include "editor/store/macro_text.h"

class CodeMacroNames : public MacroNames {
 public:
  std::string Key(bool extended, std::uint8_t code) const override {
    char text[16];
    std::snprintf(text, sizeof text, extended ? "E0:%02X" : "K%02X", code);
    return text;
  }
  std::string MouseButton(std::uint8_t button) const override {
    switch (button) {
      case kMouseLeft:
        return "Left click";
      case kMouseRight:
        return "Right click";
      case kMouseMiddle:
        return "Middle click";
      case kMouseBack:
        return "Back";
      default:
        return "Forward";
    }
  }
  std::string Wheel(bool up) const override { return up ? "Wheel up" : "Wheel down"; }
};
