// A push button that shows one picture at rest and another while pushed, with an optional
// caption.
#pragma once

#include "editor/skin/dpi_scale.h"
#include "editor/win32/controls/dib_image.h"
#include "editor/win32/framework/button.h"

class CSkinButton : public CButton {
 public:
  CSkinButton();

  // Loads both pictures and the caption (string captionId of the current language; 0: none).
  // 0 on failure, reported through ReportSkinError.
  BOOL LoadSkin(WORD normalId, WORD pushedId, UINT captionId);

  void DrawItem(const DRAWITEMSTRUCT& item) override;

  // The font and the pictures for the display's scale (pictures once LoadSkin has named them).
  void ApplyDpi(UINT dpi);

  const char* Caption() const { return m_caption; }
  HFONT Font() const { return m_font.GetSafeHandle(); }

 private:
  BOOL LoadPictures();
  // The font at the window's scale; a caption that would not show whole in it at a scale above
  // 96 dpi (text does not grow quite in step with the scale) gets a smaller one, a pixel at a
  // time, down to the 96-dpi height.
  void FitFont();

  UINT m_dpi = kDesignDpi;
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
