// The main window at the display's scale: one layout from the template, then each control's fonts,
// pictures and icons for that scale.
#include "editor/win32/app/main_dialog.h"
#include "editor/win32/res/resource.h"

void CMainDialog::ApplyScale(UINT dpi, const RECT* suggested, bool refit) {
  m_dpi = dpi;
  LayOutDialog(m_hWnd, IDD_MAIN_DIALOG, dpi, suggested);
  GetWindowRect(m_hWnd, &m_windowRect);
  LoadScaledDibPicture(m_background, IDB_MAIN_BACKGROUND, dpi);

  if (CreateTemplateFont(m_controlFont, dpi)) {
    const auto font = reinterpret_cast<WPARAM>(m_controlFont.GetSafeHandle());
    SendMessageA(m_gameTree.GetSafeHwnd(), WM_SETFONT, font, FALSE);
    SendMessageA(m_controllerList.GetSafeHwnd(), WM_SETFONT, font, FALSE);
  }
  for (CSkinLabel* label : {&m_titleLabel, &m_controllerLabel, &m_gameLabel, &m_messageArea}) {
    label->ApplyDpi(dpi);
  }
  for (CSkinButton* button :
       {&m_helpButton, &m_minimizeButton, &m_closeButton, &m_editButton, &m_fileButton}) {
    button->ApplyDpi(dpi);
  }
  m_controllerPicture.ApplyDpi(dpi);
  for (int number = 1; number <= kButtonPanels; ++number) {
    Panel(number)->ApplyDpi(dpi);
  }
  m_shiftSwitch.ApplyDpi(dpi);
  if (!refit) {
    return;  // the start fits the panels and fills the tree and the list itself
  }
  m_gameTree.ApplyDpi(dpi);
  m_controllerList.ApplyDpi(dpi);
  for (int number = 1; number <= kButtonPanels; ++number) {
    ButtonAssignment shown{};
    Panel(number)->GetAssignment(shown);
    Panel(number)->FitAssignment(shown);
  }
  RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}
