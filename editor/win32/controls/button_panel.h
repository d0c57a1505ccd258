// The panels over the controller picture that show the key strokes of controller buttons 1-3
// (left column) and 4-6 (right column). A panel holds its own copy of the assignment it shows and
// sizes itself to the shown text.
#pragma once

#include "common/button_modes.h"
#include "common/profile_file.h"
#include "editor/skin/panel_layout.h"
#include "editor/win32/framework/button.h"
#include "editor/win32/framework/gdi_object.h"

// What all panels of one column share for the whole run.
struct PanelClassState {
  PanelFullWidth fullWidth;
  POINT menuPoint{0, 0};  // screen position of the last right click; WM_PANEL_MENU points here
};

class CButtonPanel : public CButton {
 public:
  // Copies the record and fits the window to its text. Always 1.
  BOOL FitAssignment(const ButtonAssignment& assignment);
  // Copies the whole record out. Always 1.
  BOOL GetAssignment(ButtonAssignment& assignment) const;
  // What the button does while pressed: a panel that does more than tap shows the mode's mark in
  // the language's words after its text (editor/session/mode_text.h) and fits itself to both.
  void SetMode(const ButtonModeEntry& mode);
  const ButtonModeEntry& Mode() const { return m_mode; }
  bool Holds() const { return ModeOf(m_mode) == ButtonMode::kHold; }
  // Whether the panel shows its whole text; a longer one is cut at its start (the hover help then
  // shows the keys).
  bool ShowsWholeText() const { return m_textFits; }

  void DrawItem(const DRAWITEMSTRUCT& item) override;

  // The font for the display's scale; the panels' full width is taken again at the next fit, from
  // a panel laid out at the template's width.
  void ApplyDpi(UINT dpi);

  // Whether a menu request's wParam is the point one of the panel classes posted: the only
  // address the receiver may read.
  static bool IsMenuPoint(const void* address);

 protected:
  CButtonPanel(PanelSide side, PanelClassState& classState);
  bool OnRButtonUp(UINT flags, POINT point) override;

 private:
  // Applies the "None " rule, adds the mode's mark and measures the shown text with the panel's
  // font.
  SIZE MeasureShownText(HDC dc, char (&shown)[kKeyTextBytes]);

  ButtonAssignment m_assignment{};
  ButtonModeEntry m_mode{};
  CFont m_font;
  CBrush m_pushedBrush;
  CBrush m_focusBrush;
  CBrush m_normalBrush;
  int m_fullWidth = 0;
  bool m_textFits = true;

  PanelSide m_side;
  PanelClassState& m_classState;
};

class CLeftButtonPanel : public CButtonPanel {
 public:
  CLeftButtonPanel() : CButtonPanel(PanelSide::kLeft, s_classState) {}

 private:
  friend class CButtonPanel;
  static PanelClassState s_classState;
};

class CRightButtonPanel : public CButtonPanel {
 public:
  CRightButtonPanel() : CButtonPanel(PanelSide::kRight, s_classState) {}

 private:
  friend class CButtonPanel;
  static PanelClassState s_classState;
};
