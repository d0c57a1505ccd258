// The controller list: a click on its entry brings back panels hidden at start-up.
#include "editor/win32/app/main_dialog.h"

void CMainDialog::OnListClick(int item) {
  m_session.SelectPanel(kNoPanel);
  ResetRecordingState();
  // The entry clicked counts as focused: some list controls move the focus only after the click
  // has been reported.
  const bool onFirstEntry = item == 0 || m_controllerList.FocusedItem() == 0;
  if (m_session.m_driverPresent == 0 && onFirstEntry) {
    m_session.m_driverPresent = 1;
    SetPanelsShown(true);
    LoadPanels(m_store, m_panels);
    InvalidateRect(m_controllerPicture.GetSafeHwnd(), nullptr, TRUE);
  }
}

void CMainDialog::OnListRightClick() {
  POINT cursor;
  GetCursorPos(&cursor);
  m_session.SelectPanel(kNoPanel);
  ResetRecordingState();
  OpenPopup(Popup::kController, cursor);
}
