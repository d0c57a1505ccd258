// Button panels without a window: each holds what was fitted to it, and repaints nothing.
#pragma once

#include "editor/store/button_panels.h"

class HeldPanels : public ButtonPanels {
 public:
  void FitAssignment(int panel, const ButtonAssignment& a) override { held[panel] = a; }
  void GetAssignment(int panel, ButtonAssignment& a) const override { a = held[panel]; }
  void Repaint(int /*panel*/) override {}
  bool Holds(int panel) const override { return holds[panel]; }
  void SetHolds(int panel, bool h) override { holds[panel] = h; }
  ButtonAssignment held[kButtonPanels]{};
  bool holds[kButtonPanels]{};
};
