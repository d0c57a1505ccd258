// The "Shifted" switch above the panels (control 820): a track and knob drawn at the display's
// scale, then its text, which names the shift input when one is chosen. A click or Space flips it
// (the window decides what that shows); it takes the focus with Tab like the panels.
#pragma once

#include "editor/win32/framework/button.h"
#include "editor/win32/framework/gdi_object.h"

class CShiftSwitch : public CButton {
 public:
  CShiftSwitch();
  // The caller redraws it.
  void SetText(const char* text);
  const char* Text() const { return m_text; }
  void SetOn(bool on) { m_on = on; }
  bool On() const { return m_on; }
  // The font for the display's scale, fitted to the text.
  void ApplyDpi(UINT dpi);
  HFONT Font() const { return m_font.GetSafeHandle(); }

  void DrawItem(const DRAWITEMSTRUCT& item) override;

 private:
  // The panels' font, a pixel smaller at a time until the text shows whole beside the track.
  void FitFont();

  UINT m_dpi = 96;
  bool m_on = false;
  char m_text[128] = {};
  CFont m_font;
};
