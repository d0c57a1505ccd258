// The title-bar buttons and the popup menus.
#include "editor/win32/app/main_dialog.h"
#include "editor/win32/res/resource.h"

bool CMainDialog::OnTitleBarButton(UINT id) {
  switch (id) {
    case ID_FOCUS_FILE:
      SetFocus(m_fileButton.GetSafeHwnd());
      [[fallthrough]];
    case IDC_FILE_BUTTON:
      m_session.SelectPanel(kNoPanel);
      ResetRecordingState();
      OpenPopupBelow(Popup::kFile, m_fileButton);
      return true;
    case ID_FOCUS_EDIT:
      SetFocus(m_editButton.GetSafeHwnd());
      [[fallthrough]];
    case IDC_EDIT_BUTTON:
      ResetRecordingState();  // the panel stays selected: the edit commands act on it
      OpenPopupBelow(Popup::kEdit, m_editButton);
      return true;
    case ID_FOCUS_HELP:
      SetFocus(m_helpButton.GetSafeHwnd());
      [[fallthrough]];
    case IDC_HELP_BUTTON:
      m_session.SelectPanel(kNoPanel);
      ResetRecordingState();
      OpenPopupBelow(Popup::kHelp, m_helpButton);
      return true;
    case IDC_MINIMIZE_BUTTON:
      ResetRecordingState();
      PostMessageA(m_hWnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
      return true;
    case IDC_CLOSE_BUTTON:
      OnCloseButton();
      return true;
    default:
      return false;
  }
}

// The popup's items are greyed from the command flags as it opens (MenuItemState).
void CMainDialog::OpenPopup(Popup popup, POINT at) {
  m_openPopup = popup;
  TrackPopupMenu(m_menu.GetSubMenu(static_cast<int>(popup)), 0, at.x, at.y, 0, m_hWnd, nullptr);
}

void CMainDialog::OpenPopupBelow(Popup popup, const CWnd& button) {
  RECT r;
  GetWindowRect(button.GetSafeHwnd(), &r);
  OpenPopup(popup, POINT{r.left, r.bottom});
}

LRESULT CMainDialog::OnPanelMenu(WPARAM point) {
  // Only a panel's own point is read: the message could come from anywhere.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  const auto* at = reinterpret_cast<const POINT*>(point);
  if (!CButtonPanel::IsMenuPoint(at)) {
    return 0;
  }
  ResetRecordingState();
  OpenPopup(Popup::kSettings, *at);
  return 1;
}
