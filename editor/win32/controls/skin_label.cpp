#include "editor/win32/controls/skin_label.h"

#include <cstring>

#include "editor/skin/label_layout.h"
#include "editor/skin/skin_style.h"
#include "editor/skin/text_fit.h"
#include "editor/win32/controls/language_text.h"
#include "editor/win32/controls/skin_error.h"
#include "editor/win32/controls/skin_font.h"

void CSkinLabel::ApplyDpi(UINT dpi) {
  m_dpi = dpi;
  m_drawCache.Free();  // the picture of this scale is drawn anew
  if (m_bitmapId != 0) {
    LoadScaledDibPicture(m_picture, m_bitmapId, dpi);
  }
  if (m_style != 0) {
    SetFontStyle(m_style);
  }
}

BOOL CSkinLabel::LoadSkin(WORD bitmapId, UINT textId) {
  m_bitmapId = bitmapId;
  m_drawCache.Free();
  if (!LoadScaledDibPicture(m_picture, bitmapId, m_dpi)) {
    return 0;
  }
  LoadLanguageString(textId, m_text, sizeof m_text - 1);  // at most 254 characters
  return 1;
}

BOOL CSkinLabel::SetFontStyle(int style) {
  if (!IsLabelStyle(style)) {
    return ReportSkinError(kInvalidParameterError);
  }
  const SkinFontChoice choice =
      ChooseSkinFont(LabelFontUse(style), ReadLanguageIndex(), static_cast<int>(m_dpi));
  if (m_style != style) {
    m_textColor = LabelStyleColor(style);  // the scale changing keeps a colour set since
  }
  m_style = style;  // the fit below follows the style's rule
  CreateSkinFont(m_font, choice);
  m_fontHeight = choice.height;
  FitFontToText(choice);
  return 1;
}

// A text too wide for one line is placed as two, which a heading's height cannot hold: it would
// lose its top. Such a text gets a smaller font, a pixel at a time, until it shows whole.
void CSkinLabel::FitFontToText(SkinFontChoice choice, bool fresh) {
  std::memcpy(m_fittedText, m_text, sizeof m_text);
  HWND window = GetSafeHwnd();
  RECT client{};
  if (window == nullptr || !GetClientRect(window, &client)) {
    return;  // not shown yet: nothing to fit in
  }
  HDC dc = GetDC(window);
  if (dc == nullptr) {
    return;
  }
  const PixelRect item{client.left, client.top, client.right, client.bottom};
  const int smallest = ScaleFontPixels(kSmallestFittedLabelHeight, static_cast<int>(m_dpi));
  if (fresh && m_fontHeight != choice.height) {
    CreateSkinFont(m_font, choice);  // a shorter text than the last may take the style's font
    m_fontHeight = choice.height;
  }
  while (!TextFits(dc, item) && choice.height > smallest) {
    --choice.height;
    CreateSkinFont(m_font, choice);
    m_fontHeight = choice.height;
  }
  ReleaseDC(window, dc);
}

bool CSkinLabel::TextFits(HDC dc, const PixelRect& item) const {
  const HGDIOBJ previousFont = SelectObject(dc, m_font.GetSafeHandle());
  const int length = static_cast<int>(std::strlen(m_text));
  SIZE oneLine{0, 0};
  GetTextExtentPoint32A(dc, m_text, length, &oneLine);
  RECT wrapped{0, 0, item.Width() - 10, 0};  // the text box: 5 pixels off each side
  DrawTextA(dc, m_text, length, &wrapped, DT_CENTER | DT_WORDBREAK | DT_CALCRECT);
  SelectObject(dc, previousFont);
  if (m_style == kHeadingStyle && !HeadingLineFits(item, oneLine.cx)) {
    return false;
  }
  return LabelTextFits(LabelTextRoom(m_style, item), {oneLine.cx, oneLine.cy},
                       {wrapped.right, wrapped.bottom});
}

BOOL CSkinLabel::GetText(char* buffer) const {
  if (buffer == nullptr) {
    return ReportSkinError(kCopyStringError);
  }
  std::memcpy(buffer, m_text, sizeof m_text);
  return 1;
}

BOOL CSkinLabel::SetText(const char* text) {
  if (text == nullptr) {
    return ReportSkinError(kCopyStringError);
  }
  // Callers keep texts within 255 characters; a longer one is cut rather than overrun the field.
  const std::size_t length = strnlen(text, sizeof m_text - 1);
  std::memmove(m_text, text, length);  // the text may be this label's own
  m_text[length] = '\0';
  if (m_fitEachText && m_style != 0 && m_text[0] != '\0' &&
      std::strcmp(m_text, m_fittedText) != 0) {
    FitFontToText(
        ChooseSkinFont(LabelFontUse(m_style), ReadLanguageIndex(), static_cast<int>(m_dpi)), true);
  }
  return 1;
}

BOOL CSkinLabel::SetColor(COLORREF color) {
  if (color == 0) {
    return ReportSkinError(kInvalidColorError);
  }
  m_textColor = color;
  return 1;
}

void CSkinLabel::DrawItem(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  const CPalette* palette =
      m_picture.palette.GetSafeHandle() != nullptr ? &m_picture.palette : nullptr;
  DrawDibImage(dc, item.rcItem, m_picture.image, m_picture.source, palette);
  DrawLabelText(dc, item.rcItem);
}

void CSkinLabel::DrawLabelText(HDC dc, const RECT& rect) {
  HGDIOBJ previousFont = SelectObject(dc, m_font.GetSafeHandle());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, m_textColor);
  SIZE text{0, 0};
  const int length = static_cast<int>(std::strlen(m_text));
  GetTextExtentPoint32A(dc, m_text, length, &text);
  const PixelRect placed = PlaceLabelText(
      LabelTextRoom(m_style, {rect.left, rect.top, rect.right, rect.bottom}), text.cx, text.cy);
  RECT box{placed.left, placed.top, placed.right, placed.bottom};
  DrawTextA(dc, m_text, length, &box, DT_CENTER | DT_WORDBREAK);
  SelectObject(dc, previousFont);
}

void CSkinLabel::DrawNow() {
  HWND window = GetSafeHwnd();
  RECT client{};
  if (window == nullptr || !IsWindowVisible(window) || !GetClientRect(window, &client)) {
    return;
  }
  HDC screen = GetDC(window);
  if (screen == nullptr) {
    return;
  }
  // The picture is drawn once for the label's size and kept; each draw copies it, puts the text
  // on the copy and shows that in one copy: the title does this several times a second.
  if (!m_drawCache.Fits(client.right, client.bottom)) {
    m_drawCache.Make(screen, client.right, client.bottom);
    if (m_drawCache.Ready()) {
      const CPalette* palette =
          m_picture.palette.GetSafeHandle() != nullptr ? &m_picture.palette : nullptr;
      DrawDibImage(m_drawCache.picture.dc, client, m_picture.image, m_picture.source, palette);
    }
  }
  if (m_drawCache.Ready()) {
    BitBlt(m_drawCache.work.dc, 0, 0, client.right, client.bottom, m_drawCache.picture.dc, 0, 0,
           SRCCOPY);
    DrawLabelText(m_drawCache.work.dc, client);
    BitBlt(screen, 0, 0, client.right, client.bottom, m_drawCache.work.dc, 0, 0, SRCCOPY);
  }
  ReleaseDC(window, screen);
}

void LabelDrawCache::Surface::Make(HDC screen, int width, int height) {
  Free();
  dc = CreateCompatibleDC(screen);
  bitmap = CreateCompatibleBitmap(screen, width, height);
  if (dc != nullptr && bitmap != nullptr) {
    previous = SelectObject(dc, bitmap);
  }
}

void LabelDrawCache::Surface::Free() {
  if (dc != nullptr && previous != nullptr) {
    SelectObject(dc, previous);
  }
  if (bitmap != nullptr) {
    DeleteObject(bitmap);
  }
  if (dc != nullptr) {
    DeleteDC(dc);
  }
  dc = nullptr;
  bitmap = nullptr;
  previous = nullptr;
}

void LabelDrawCache::Make(HDC screen, int w, int h) {
  picture.Make(screen, w, h);
  work.Make(screen, w, h);
  width = w;
  height = h;
}

void LabelDrawCache::Free() {
  picture.Free();
  work.Free();
  width = 0;
  height = 0;
}
