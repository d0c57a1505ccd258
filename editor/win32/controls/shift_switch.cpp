/*
 * Draws a two-state switch of track, knob and text, and picks the font its text is shown in.
 * SetText and ApplyDpi both end in FitFont, which measures the text against the room that
 * LayOutShiftSwitch gives; DrawItem asks the same function where to paint the parts. The stored
 * text, state, scale and font are all that passes between these calls. FitFont reads the client
 * area as it stands, so the window needs its new size before either of them is called.
 */
#include "editor/win32/controls/shift_switch.h"

#include <cstring>

#include "editor/skin/dpi_scale.h"
#include "editor/skin/shift_switch_layout.h"
#include "editor/skin/skin_style.h"
#include "editor/win32/controls/language_text.h"
#include "editor/win32/controls/skin_font.h"
#include "editor/win32/res/resource.h"

namespace {

constexpr COLORREF kPlate = RGB(255, 255, 255);
constexpr COLORREF kTrackOff = RGB(150, 150, 150);
constexpr COLORREF kTrackOn = RGB(0, 150, 60);
constexpr COLORREF kKnob = RGB(255, 255, 255);
constexpr COLORREF kTextOff = RGB(60, 60, 60);
constexpr COLORREF kTextOn = RGB(0, 120, 0);
constexpr COLORREF kTextDisabled = RGB(150, 150, 150);
constexpr int kSmallestTextHeight = 9;  // at 96 dpi, scaled as the fonts are

PixelRect ToPixelRect(const RECT& r) {
  return {r.left, r.top, r.right, r.bottom};
}

}  // namespace

CShiftSwitch::CShiftSwitch() {
  CreateSkinFont(m_font, SkinFontUse::kPanel, ReadLanguageIndex());
}

void CShiftSwitch::SetText(const char* text) {
  // Cuts a longer text to 127 characters and always ends it with a null.
  lstrcpynA(m_text, text, sizeof m_text);
  FitFont();
}

void CShiftSwitch::ApplyDpi(UINT dpi) {
  m_dpi = dpi;
  FitFont();
}

void CShiftSwitch::FitFont() {
  // Starts again from the unreduced font, so that a short text after a long one grows back.
  SkinFontChoice choice =
      ChooseSkinFont(SkinFontUse::kPanel, ReadLanguageIndex(), static_cast<int>(m_dpi));
  CreateSkinFont(m_font, choice);
  RECT client{};
  // Without a text or a window there is nothing to measure, and the unreduced font stays until the
  // next call.
  if (m_text[0] == '\0' || m_hWnd == nullptr || !GetClientRect(m_hWnd, &client)) {
    return;
  }
  const PixelRect room =
      LayOutShiftSwitch(ToPixelRect(client), false, false, static_cast<int>(m_dpi)).text;
  const int smallest = ScaleFontPixels(kSmallestTextHeight, static_cast<int>(m_dpi));
  HDC dc = GetDC(m_hWnd);
  for (;;) {
    // The font is selected for the measuring alone: GDI does not delete a font that a DC still
    // holds, and the loop may replace it below.
    const HGDIOBJ previous = SelectObject(dc, m_font.GetSafeHandle());
    SIZE size{0, 0};
    GetTextExtentPoint32A(dc, m_text, static_cast<int>(std::strlen(m_text)), &size);
    SelectObject(dc, previous);
    // From a height of 12 with a smallest of 9, the loop measures 12, 11, 10 and 9 at most. A text
    // too wide even then is drawn with an ellipsis.
    if ((size.cx <= room.Width() && size.cy <= room.Height()) || choice.height <= smallest) {
      break;
    }
    --choice.height;
    CreateSkinFont(m_font, choice);
  }
  ReleaseDC(m_hWnd, dc);
}

void CShiftSwitch::DrawItem(const DRAWITEMSTRUCT& item) {
  // As the panels do: the picture beneath paints first, so that it does not paint over the
  // switch later.
  if (HWND picture = GetDlgItem(GetParent(m_hWnd), IDC_CONTROLLER_PICTURE)) {
    RECT under = item.rcItem;
    MapWindowPoints(m_hWnd, picture, reinterpret_cast<POINT*>(&under), 2);
    InvalidateRect(picture, &under, FALSE);
    UpdateWindow(picture);
  }
  const bool pushed = (item.itemState & ODS_SELECTED) != 0;
  const bool focused = (item.itemState & ODS_FOCUS) != 0;
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  HDC dc = item.hDC;
  HBRUSH plate = CreateSolidBrush(kPlate);
  FillRect(dc, &item.rcItem, plate);
  DeleteObject(plate);

  const ShiftSwitchParts parts =
      LayOutShiftSwitch(ToPixelRect(item.rcItem), m_on, pushed, static_cast<int>(m_dpi));
  const HGDIOBJ previousPen = SelectObject(dc, GetStockObject(NULL_PEN));
  // A disabled switch that is on gets the grey track, but its knob still takes its place from
  // m_on.
  HBRUSH track = CreateSolidBrush(m_on && !disabled ? kTrackOn : kTrackOff);
  HGDIOBJ previousBrush = SelectObject(dc, track);
  // The shapes' own right and bottom edges are left out, hence the pixel more.
  const int round = parts.track.Height();
  // Corners as wide and high as the track make its ends half circles.
  RoundRect(dc, parts.track.left, parts.track.top, parts.track.right + 1, parts.track.bottom + 1,
            round, round);
  HBRUSH knob = CreateSolidBrush(kKnob);
  // The brush this returns is the track's; the DC's own is already in previousBrush and goes back
  // before both are deleted.
  SelectObject(dc, knob);
  Ellipse(dc, parts.knob.left, parts.knob.top, parts.knob.right + 1, parts.knob.bottom + 1);
  SelectObject(dc, previousBrush);
  SelectObject(dc, previousPen);
  DeleteObject(knob);
  DeleteObject(track);

  const HGDIOBJ previousFont = SelectObject(dc, m_font.GetSafeHandle());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, disabled ? kTextDisabled : m_on ? kTextOn : kTextOff);
  RECT text{parts.text.left, parts.text.top, parts.text.right, parts.text.bottom};
  DrawTextA(dc, m_text, -1, &text,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  SelectObject(dc, previousFont);

  // The panels' frame: red with the focus, dark while pushed.
  HBRUSH frame = CreateSolidBrush(pushed    ? kPanelPushedBrush
                                  : focused ? kPanelFocusBrush
                                            : kPanelNormalBrush);
  FrameRect(dc, &item.rcItem, frame);
  // A switch both pushed and focused keeps the dark colour but still gets the second pixel.
  if (focused) {
    RECT inner = item.rcItem;
    InflateRect(&inner, -1, -1);
    FrameRect(dc, &inner, frame);  // two pixels: the focus shows at every scale
  }
  DeleteObject(frame);
}
