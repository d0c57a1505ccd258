/*
 * Sizes each panel's window to its text and draws it. FitAssignment stores the record, measures
 * the text and moves the window; SetMode ends in the same fit. DrawItem measures again from the
 * stored record. The panels of a column share one full width and one menu point, so a change to
 * either reaches them all.
 */
#include "editor/win32/controls/button_panel.h"

#include "editor/skin/text_fit.h"

#include <cstring>
#include <string>

#include "editor/win32/editor_messages.h"
#include "editor/skin/skin_style.h"
#include "editor/win32/controls/language_text.h"
#include "editor/win32/controls/mode_texts.h"
#include "editor/win32/controls/skin_font.h"
#include "editor/win32/res/resource.h"

PanelClassState CLeftButtonPanel::s_classState;
PanelClassState CRightButtonPanel::s_classState;

namespace {

PixelRect ToPixelRect(const RECT& r) {
  return {r.left, r.top, r.right, r.bottom};
}
RECT ToRect(const PixelRect& r) {
  return {r.left, r.top, r.right, r.bottom};
}

}  // namespace

CButtonPanel::CButtonPanel(PanelSide side, PanelClassState& classState)
    : m_side(side), m_classState(classState) {
  CreateSkinFont(m_font, SkinFontUse::kPanel, ReadLanguageIndex());
  m_pushedBrush.CreateSolidBrush(kPanelPushedBrush);
  m_focusBrush.CreateSolidBrush(kPanelFocusBrush);
  m_normalBrush.CreateSolidBrush(kPanelNormalBrush);
}

// Changes the font but not the window's size; that waits for the next FitAssignment.
void CButtonPanel::ApplyDpi(UINT dpi) {
  CreateSkinFont(m_font, SkinFontUse::kPanel, ReadLanguageIndex(), dpi);
  m_classState.fullWidth.Forget();
}

// Fitting and drawing both build their text here, so the width fitted is that of the text drawn.
// The caller must have selected m_font into dc first, as the extent is taken in the font dc holds.
SIZE CButtonPanel::MeasureShownText(HDC dc, char (&shown)[kKeyTextBytes]) {
  ApplyNoneRule(m_assignment);
  ShownPanelText(m_assignment, shown);
  const std::string mark =
      ModeOf(m_mode) == ButtonMode::kTap ? std::string() : ModeMark(m_mode, LanguageModeTexts());
  if (!mark.empty()) {
    AppendHoldMark(shown, mark.c_str());
  }
  SIZE size{0, 0};
  GetTextExtentPoint32A(dc, shown, static_cast<int>(std::strlen(shown)), &size);
  return size;
}

BOOL CButtonPanel::FitAssignment(const ButtonAssignment& assignment) {
  // Kept even without a window, so a later fit or GetAssignment finds it.
  m_assignment = assignment;
  if (m_hWnd == nullptr) {
    return 1;
  }
  RECT window;
  GetWindowRect(m_hWnd, &window);
  m_fullWidth = m_classState.fullWidth.Take(window.right - window.left);

  HDC dc = GetDC(m_hWnd);
  HGDIOBJ previousFont = SelectObject(dc, m_font.GetSafeHandle());
  char shown[kKeyTextBytes];
  const SIZE text = MeasureShownText(dc, shown);
  SelectObject(dc, previousFont);
  ReleaseDC(m_hWnd, dc);
  m_textFits = PanelTextFits(m_fullWidth, {text.cx, text.cy});

  RECT fitted = ToRect(FitPanelRect(m_side, ToPixelRect(window), m_fullWidth, text.cx, text.cy));
  // GetWindowRect gave screen coordinates, but MoveWindow wants the parent's: with the parent's
  // client area starting at x 200, a left edge of 300 becomes 100.
  MapWindowPoints(nullptr, GetParent(m_hWnd), reinterpret_cast<POINT*>(&fitted), 2);
  MoveWindow(m_hWnd, fitted.left, fitted.top, fitted.right - fitted.left,
             fitted.bottom - fitted.top, FALSE);
  return 1;
}

void CButtonPanel::SetMode(const ButtonModeEntry& mode) {
  m_mode = mode;
  FitAssignment(m_assignment);  // the mark changes the text's width
}

BOOL CButtonPanel::GetAssignment(ButtonAssignment& assignment) const {
  assignment = m_assignment;
  return 1;
}

void CButtonPanel::DrawItem(const DRAWITEMSTRUCT& item) {
  // Wipe what a longer text of this panel left on the picture beneath it.
  HWND parent = GetParent(m_hWnd);
  if (HWND picture = GetDlgItem(parent, IDC_CONTROLLER_PICTURE)) {
    RECT strip = ToRect(PanelStrip(m_side, ToPixelRect(item.rcItem), m_fullWidth));
    MapWindowPoints(m_hWnd, picture, reinterpret_cast<POINT*>(&strip), 2);
    InvalidateRect(picture, &strip, FALSE);
    // Paints the strip at once; left to the queue, the picture could be painted after the panel's
    // own text.
    UpdateWindow(picture);
  }

  const PanelColors colors =
      ChoosePanelColors((item.itemState & ODS_SELECTED) != 0, (item.itemState & ODS_FOCUS) != 0);
  // Pushed is tested first, so a panel both pushed and focused gets the pushed frame.
  const CBrush& frame = (item.itemState & ODS_SELECTED) != 0 ? m_pushedBrush
                        : (item.itemState & ODS_FOCUS) != 0  ? m_focusBrush
                                                             : m_normalBrush;
  HDC dc = item.hDC;
  HGDIOBJ previousFont = SelectObject(dc, m_font.GetSafeHandle());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colors.text);
  char shown[kKeyTextBytes];
  const SIZE text = MeasureShownText(dc, shown);

  const PanelTextPlacement placement = PlacePanelText(ToPixelRect(item.rcItem), text.cx);
  RECT box = ToRect(placement.box);
  DrawTextA(dc, shown, -1, &box, placement.rightAligned ? DT_RIGHT : DT_CENTER);
  FrameRect(dc, &item.rcItem, frame.GetSafeHandle());
  SelectObject(dc, previousFont);
}

// Compares addresses without reading through them, so a wParam of unknown origin can be passed in.
bool CButtonPanel::IsMenuPoint(const void* address) {
  return address == &CLeftButtonPanel::s_classState.menuPoint ||
         address == &CRightButtonPanel::s_classState.menuPoint;
}

bool CButtonPanel::OnRButtonUp(UINT /*flags*/, POINT /*point*/) {
  // Only the panel being edited offers its menu; the click is not passed on.
  if (GetFocus() == m_hWnd) {
    // The posted message is read after this method returns, so the point lives in the column's
    // static state, not in a local. A second right click in the column before then overwrites it.
    GetCursorPos(&m_classState.menuPoint);
    PostMessageA(GetParent(m_hWnd), WM_PANEL_MENU,
                 reinterpret_cast<WPARAM>(&m_classState.menuPoint), 0);
  }
  return true;
}
