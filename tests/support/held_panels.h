// Button panels without a window: each holds what was fitted to it, and repaints nothing.
#pragma once

#include "editor/store/button_panels.h"

class HeldPanels : public ButtonPanels {
 public:
  void FitAssignment(int panel, const ButtonAssignment& a) override { held[panel] = a; }
  void GetAssignment(int panel, ButtonAssignment& a) const override { a = held[panel]; }
  void Repaint(int /*panel*/) override {}
  ButtonAssignment held[kButtonPanels]{};
};
