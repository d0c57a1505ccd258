#include "editor/win32/app/about_dialog.h"

#include "editor/win32/app/launchers.h"
#include "editor/win32/app/window_drag.h"
#include "editor/win32/res/resource.h"

CAboutSplashDialog::CAboutSplashDialog(CWnd* parent) : CDialog(IDD_ABOUT_SPLASH, parent) {
  LoadDibPicture(m_background, IDB_ABOUT_BACKGROUND);
}

void CAboutSplashDialog::DoDataExchange(bool saving) {
  CDialog::DoDataExchange(saving);
  BindControl(IDC_WEB_BUTTON, m_webButton);
  BindControl(IDC_ABOUT_OK, m_okButton);
}

BOOL CAboutSplashDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_okButton.LoadSkin(IDB_OK_NORMAL, IDB_OK_PUSHED, IDS_OK_CAPTION);
  m_webButton.LoadSkin(IDB_WEB_NORMAL, IDB_WEB_PUSHED, 0);
  RECT window;
  GetWindowRect(m_hWnd, &window);
  m_destination = RECT{0, 0, window.right - window.left, window.bottom - window.top};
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
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(m_hWnd, &paint);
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
