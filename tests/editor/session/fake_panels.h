// Six panels in memory that count their repaints.
#pragma once

#include <array>
#include <cstdio>

#include "editor/store/button_panels.h"
#include "tests/support/code_macro_names.h"

class FakePanels : public ButtonPanels {
 public:
  void FitAssignment(int panel, const ButtonAssignment& assignment) override {
    shown[static_cast<std::size_t>(panel)] = assignment;
  }
  void GetAssignment(int panel, ButtonAssignment& assignment) const override {
    assignment = shown[static_cast<std::size_t>(panel)];
  }
  void Repaint(int panel) override { ++repaints[static_cast<std::size_t>(panel)]; }
  ButtonModeEntry Mode(int panel) const override { return modes[static_cast<std::size_t>(panel)]; }
  void SetMode(int panel, const ButtonModeEntry& m) override {
    modes[static_cast<std::size_t>(panel)] = m;
  }
  const MacroNames& Names() const override { return names; }
  // Sets the panel to hold (or tap).
  void SetHolds(int panel, bool h) {
    SetMode(panel, MakeModeEntry(h ? ButtonMode::kHold : ButtonMode::kTap));
  }

  std::array<ButtonAssignment, kButtonPanels> shown{};
  std::array<ButtonModeEntry, kButtonPanels> modes{};
  CodeMacroNames names;
  std::array<int, kButtonPanels> repaints{};
};

// An assignment with `keys` key bytes (0x10, 0x11, ...) in one step and a text.
inline ButtonAssignment Keys(const char* text, int keys) {
  ButtonAssignment a{};
  std::snprintf(a.text, sizeof a.text, "%s", text);
  // The total and the first step's count must agree, since all keys are in that step. Keys("A ",
  // 2) gives bytes 0x10, 0x11; with 0 the text stays but no keys.
  a.keys.totalKeys = static_cast<std::uint8_t>(keys);
  a.keys.stepKeys[0] = static_cast<std::uint8_t>(keys);
  for (int i = 0; i < keys; ++i) {
    a.keys.keys[i] = static_cast<std::uint8_t>(0x10 + i);
  }
  return a;
}
