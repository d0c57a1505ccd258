#include "editor/win32/controls/skin_button.h"

#include "editor/skin/skin_style.h"
#include "editor/win32/controls/language_text.h"
#include "editor/win32/controls/skin_error.h"
#include "editor/win32/controls/skin_font.h"

CSkinButton::CSkinButton()
    : m_pushedTextColor(kButtonPushedText),
      m_focusTextColor(kButtonFocusText),
      m_normalTextColor(kButtonNormalText) {
  CreateSkinFont(m_font, SkinFontUse::kButton, ReadLanguageIndex());
}

BOOL CSkinButton::LoadSkin(WORD normalId, WORD pushedId, UINT captionId) {
  m_normalId = normalId;
  m_pushedId = pushedId;
  m_normalImage = LoadBitmapResource(normalId);
  m_pushedImage = LoadBitmapResource(pushedId);
  if (m_normalImage == nullptr || m_pushedImage == nullptr) {
    return ReportSkinError(kReadBitmapError);
  }
  m_normalSource = RECT{0, 0, m_normalImage->biWidth, m_normalImage->biHeight};
  if (!MakeDibPalette(m_normalImage, m_normalPalette)) {
    return ReportSkinError(kCreatePaletteError);
  }
  m_pushedSource = RECT{0, 0, m_pushedImage->biWidth, m_pushedImage->biHeight};
  if (!MakeDibPalette(m_pushedImage, m_pushedPalette)) {
    return ReportSkinError(kCreatePaletteError);
  }
  m_caption[0] = '\0';
  if (captionId != 0) {
    LoadLanguageString(captionId, m_caption, sizeof m_caption);
  }
  return 1;
}

void CSkinButton::DrawItem(const DRAWITEMSTRUCT& item) {
  HBRUSH frame = CreateSolidBrush(kButtonFrame);
  HDC dc = item.hDC;
  const bool pushed = (item.itemState & ODS_SELECTED) != 0;
  const bool focused = (item.itemState & ODS_FOCUS) != 0;

  RECT textBox = item.rcItem;
  COLORREF textColor = focused ? m_focusTextColor : m_normalTextColor;
  if (pushed) {
    DrawDibImage(dc, item.rcItem, m_pushedImage, m_pushedSource, &m_pushedPalette);
    textBox.left += 2;  // the caption moves with the press
    textBox.top += 2;
    textColor = m_pushedTextColor;
  } else {
    DrawDibImage(dc, item.rcItem, m_normalImage, m_normalSource, &m_normalPalette);
  }
  if (m_caption[0] != '\0') {
    HGDIOBJ previousFont = SelectObject(dc, m_font.GetSafeHandle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, textColor);
    DrawTextA(dc, m_caption, -1, &textBox, DT_CENTER | DT_WORDBREAK);
    SelectObject(dc, previousFont);
  }
  if (pushed || focused) {
    RECT inner = item.rcItem;
    InflateRect(&inner, -2, -2);
    FrameRect(dc, &inner, frame);
  }
  DeleteObject(frame);
}
