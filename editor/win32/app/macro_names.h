// The names a macro's text is made of on this system: the keyboard layout's key names, as the
// recorder takes them, and the language's mouse words.
#pragma once

#include <string>

#include "editor/session/macro_edit.h"

class Win32MacroNames : public MacroNames {
 public:
  std::string Key(bool extended, std::uint8_t code) const override;
  std::string MouseButton(std::uint8_t button) const override;
  std::string Wheel(bool up) const override;
};
