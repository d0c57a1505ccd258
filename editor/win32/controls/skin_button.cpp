/*
 * Draws a push button from two pictures and a centred caption, and picks a font in which the
 * caption fits. LoadSkin stores the picture numbers and the caption; ApplyDpi can come before or
 * after it, since each uses what the other has left in m_dpi, m_normalId and m_caption. Both lead
 * to LoadPictures and FitFont, and DrawItem then works only from the stored images, palettes and
 * font.
 */
#include "editor/win32/controls/skin_button.h"

#include "editor/skin/label_layout.h"
#include "editor/skin/skin_style.h"
#include "editor/skin/text_fit.h"
#include "editor/win32/controls/language_text.h"
#include "editor/win32/controls/skin_error.h"
#include "editor/win32/controls/skin_font.h"

CSkinButton::CSkinButton()
    : m_pushedTextColor(kButtonPushedText),
      m_focusTextColor(kButtonFocusText),
      m_normalTextColor(kButtonNormalText) {
  CreateSkinFont(m_font, SkinFontUse::kButton, ReadLanguageIndex());
}

void CSkinButton::ApplyDpi(UINT dpi) {
  m_dpi = dpi;
  FitFont();
  if (m_normalId != 0) {
    LoadPictures();
  }
}

void CSkinButton::FitFont() {
  const std::uint32_t language = ReadLanguageIndex();
  SkinFontChoice choice = ChooseSkinFont(SkinFontUse::kButton, language, static_cast<int>(m_dpi));
  CreateSkinFont(m_font, choice);
  RECT client{};
  // With no caption or no window there is nothing to measure, and the font just made for the scale
  // stays.
  if (m_caption[0] == '\0' || m_hWnd == nullptr || !GetClientRect(m_hWnd, &client)) {
    return;
  }
  HDC dc = GetDC(m_hWnd);
  if (dc == nullptr) {
    return;
  }
  const PixelRect item{client.left, client.top, client.right, client.bottom};
  const int smallest = ChooseSkinFont(SkinFontUse::kButton, language).height;
  // Each round measures the caption and, if it does not fit, makes the font one pixel smaller. The
  // height test ends the loop even for a caption that never fits: from 20 down to a smallest
  // height of 16, at most five sizes are tried.
  for (;;) {
    const HGDIOBJ previous = SelectObject(dc, m_font.GetSafeHandle());
    RECT wrapped{0, 0, item.Width() - 2, 0};  // drawn 2 pixels to the right while pushed
    DrawTextA(dc, m_caption, -1, &wrapped, DT_CENTER | DT_WORDBREAK | DT_CALCRECT);
    // The font must leave the DC before CreateSkinFont replaces it, because GDI does not properly
    // delete a selected font.
    SelectObject(dc, previous);
    if (ButtonCaptionFits(item, {wrapped.right, wrapped.bottom}) || choice.height <= smallest) {
      break;
    }
    --choice.height;
    CreateSkinFont(m_font, choice);
  }
  ReleaseDC(m_hWnd, dc);
}

BOOL CSkinButton::LoadSkin(WORD normalId, WORD pushedId, UINT captionId) {
  // The numbers are kept even when loading fails, so a later ApplyDpi tries the pictures again.
  m_normalId = normalId;
  m_pushedId = pushedId;
  if (!LoadPictures()) {
    return 0;
  }
  // Clearing first makes captionId 0 remove an earlier caption.
  m_caption[0] = '\0';
  if (captionId != 0) {
    LoadLanguageString(captionId, m_caption, sizeof m_caption);
    FitFont();
  }
  return 1;
}

BOOL CSkinButton::LoadPictures() {
  m_normalImage = LoadScaledBitmapResource(m_normalId, m_dpi);
  m_pushedImage = LoadScaledBitmapResource(m_pushedId, m_dpi);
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
  return 1;
}

void CSkinButton::DrawItem(const DRAWITEMSTRUCT& item) {
  HBRUSH frame = CreateSolidBrush(kButtonFrame);
  HDC dc = item.hDC;
  const bool pushed = (item.itemState & ODS_SELECTED) != 0;
  const bool focused = (item.itemState & ODS_FOCUS) != 0;

  RECT textBox = item.rcItem;
  // Focus picks the colour only at rest; a pushed button takes the pushed colour whether focused
  // or not.
  COLORREF textColor = focused ? m_focusTextColor : m_normalTextColor;
  if (pushed) {
    DrawDibImage(dc, item.rcItem, m_pushedImage, m_pushedSource, &m_pushedPalette);
    // Only the left edge moves, so the text area is 2 pixels narrower: 98 on a button 100 wide,
    // the width FitFont measures with.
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
    // Centred up and down as well: a caption at the top edge hugs the picture's frame.
    RECT measured{0, 0, textBox.right - textBox.left, 0};
    DrawTextA(dc, m_caption, -1, &measured, DT_CENTER | DT_WORDBREAK | DT_CALCRECT);
    // The offset comes from the full item height and is added to the top, so the 2 pixels of a
    // press are kept.
    textBox.top += CaptionTopOffset(item.rcItem.bottom - item.rcItem.top, measured.bottom);
    DrawTextA(dc, m_caption, -1, &textBox, DT_CENTER | DT_WORDBREAK);
    SelectObject(dc, previousFont);
  }
  if (pushed || focused) {
    RECT inner = item.rcItem;
    // The frame lies 2 pixels inside the edge: a button from 0 to 100 is framed from 2 to 98.
    InflateRect(&inner, -2, -2);
    FrameRect(dc, &inner, frame);
  }
  DeleteObject(frame);
}
