/*
 * Shows the about window, a picture drawn over the window's whole area with an OK and a web
 * button. Opening it scales the layout, picture and buttons to the window's DPI and then loads the
 * button skins; a later DPI change runs the same scaling again. Pressing the left button on the
 * window's body starts a drag.
 */
#include "editor/win32/app/about_dialog.h"

#include "editor/win32/app/launchers.h"
#include "editor/win32/app/window_drag.h"
#include "editor/win32/framework/dpi.h"
#include "editor/win32/res/resource.h"

CAboutSplashDialog::CAboutSplashDialog(CWnd* parent) : CDialog(IDD_ABOUT_SPLASH, parent) {
  LoadDibPicture(m_background, IDB_ABOUT_BACKGROUND);
}

void CAboutSplashDialog::ApplyScale(UINT dpi, const RECT* suggested) {
  LayOutDialog(m_hWnd, IDD_ABOUT_SPLASH, dpi, suggested);
  LoadScaledDibPicture(m_background, IDB_ABOUT_BACKGROUND, dpi);
  m_okButton.ApplyDpi(dpi);
  m_webButton.ApplyDpi(dpi);
  // Measured after the layout has set the new size. Painting starts at the window's own corner, so
  // a window from (100, 50) to (500, 350) gives the destination 0, 0, 400, 300.
  RECT window;
  GetWindowRect(m_hWnd, &window);
  m_destination = RECT{0, 0, window.right - window.left, window.bottom - window.top};
}

LRESULT CAboutSplashDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The picture control covers the window and shows nothing: it asks for its background brush
  // (version 6 of the common controls fills with it), and gets none, so the window's own picture
  // shows through.
  if (message == WM_CTLCOLORSTATIC &&
      GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == IDC_ABOUT_PICTURE) {  // NOLINT
    SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);                  // NOLINT
    return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
  }
  if (message == WM_DPICHANGED) {
    // Windows passes the new DPI in wParam and a suggested window rectangle in lParam; at opening
    // there is no suggestion, hence the null there.
    ApplyScale(LOWORD(wParam), reinterpret_cast<const RECT*>(lParam));
    RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

void CAboutSplashDialog::DoDataExchange(bool saving) {
  CDialog::DoDataExchange(saving);
  BindControl(IDC_WEB_BUTTON, m_webButton);
  BindControl(IDC_ABOUT_OK, m_okButton);
}

BOOL CAboutSplashDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  KeepOwnDialogLayout(m_hWnd);
  ApplyScale(WindowDpi(m_hWnd), nullptr);  // before the skins load: they take its scale
  m_okButton.LoadSkin(IDB_OK_NORMAL, IDB_OK_PUSHED, IDS_OK_CAPTION);
  m_webButton.LoadSkin(IDB_WEB_NORMAL, IDB_WEB_PUSHED, 0);
  return TRUE;
}

bool CAboutSplashDialog::OnCommand(UINT id, UINT code, HWND control) {
  if (id == IDC_ABOUT_OK) {
    OnOK();
    return true;
  }
  if (id == IDC_WEB_BUTTON) {
    OpenWebPage();  // the window stays open
    return true;
  }
  return CDialog::OnCommand(id, code, control);
}

bool CAboutSplashDialog::OnPaint() {
  // BeginPaint marks the area as painted; without it Windows would keep sending WM_PAINT. It needs
  // the matching EndPaint below.
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(m_hWnd, &paint);
  // A picture without a palette has a null handle and is drawn with no palette at all.
  const CPalette* palette =
      m_background.palette.GetSafeHandle() != nullptr ? &m_background.palette : nullptr;
  DrawDibImage(dc, m_destination, m_background.image, m_background.source, palette);
  EndPaint(m_hWnd, &paint);
  return true;
}

bool CAboutSplashDialog::OnLButtonDown(UINT /*flags*/, POINT /*point*/) {
  DragByBody(m_hWnd);
  return false;
}
