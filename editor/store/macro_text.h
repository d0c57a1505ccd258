// A macro's text as the panels and the hover help show it, made of the platform's key names and
// the language's mouse words.
#pragma once

#include <cstdint>
#include <string>

#include "common/profile_file.h"
#include "common/timed_macro.h"

// The names a macro's text is made of: the platform's key names and the language's mouse words.
class MacroNames {
 public:
  virtual ~MacroNames() = default;
  // A key by its make code, `extended` for a key sent as 0xE0 and its code.
  virtual std::string Key(bool extended, std::uint8_t code) const = 0;
  // One mouse button (a kMouse* bit).
  virtual std::string MouseButton(std::uint8_t button) const = 0;
  // The wheel turned up or down.
  virtual std::string Wheel(bool up) const = 0;
};

// The text of one step: its keys and mouse buttons joined by "+", the wheel with its notches when
// more than one ("Wheel up 3"), then the wait in brackets ("(500 ms)"); a step of only a wait is
// the bracket alone.
std::string StepText(const TimedStep& step, const MacroNames& names);
// Every step, each followed by a blank, as the panels' texts are written ("Ctrl+C A (500 ms) ").
std::string MacroText(const TimedMacro& macro, const MacroNames& names);
// As many whole steps of the text as fit in a panel's field; false when some are left out.
bool FitMacroText(const TimedMacro& macro, const MacroNames& names, char (&text)[kKeyTextBytes]);
