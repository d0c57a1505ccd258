// A push button that shows one picture at rest and another while pushed, with an optional
// caption.
#pragma once

#include "editor/win32/controls/dib_image.h"
#include "editor/win32/framework/button.h"

class CSkinButton : public CButton {
 public:
  CSkinButton();

  // Loads both pictures and the caption (string captionId of the current language; 0: none).
  // 0 on failure, reported through ReportSkinError.
  BOOL LoadSkin(WORD normalId, WORD pushedId, UINT captionId);

  void DrawItem(const DRAWITEMSTRUCT& item) override;

  const char* Caption() const { return m_caption; }

 private:
  WORD m_normalId = 0;
  WORD m_pushedId = 0;
  DibImage m_normalImage = nullptr;
  DibImage m_pushedImage = nullptr;
  CPalette m_normalPalette;
  CPalette m_pushedPalette;
  RECT m_normalSource{0, 0, 0, 0};
  RECT m_pushedSource{0, 0, 0, 0};
  char m_caption[256] = {};
  CFont m_font;
  COLORREF m_pushedTextColor;
  COLORREF m_focusTextColor;
  COLORREF m_normalTextColor;
};
