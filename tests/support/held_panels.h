// Button panels without a window: each holds what was fitted to it, and repaints nothing.
#pragma once

#include "editor/store/button_panels.h"
#include "tests/support/code_macro_names.h"

class HeldPanels : public ButtonPanels {
 public:
  void FitAssignment(int panel, const ButtonAssignment& a) override { held[panel] = a; }
  void GetAssignment(int panel, ButtonAssignment& a) const override { a = held[panel]; }
  void Repaint(int /*panel*/) override {}
  ButtonModeEntry Mode(int panel) const override { return modes[panel]; }
  void SetMode(int panel, const ButtonModeEntry& m) override { modes[panel] = m; }
  const MacroNames& Names() const override { return names; }
  void SetHolds(int panel, bool h) {
    SetMode(panel, MakeModeEntry(h ? ButtonMode::kHold : ButtonMode::kTap));
  }
  ButtonAssignment held[kButtonPanels]{};
  ButtonModeEntry modes[kButtonPanels]{};
  CodeMacroNames names;
};
