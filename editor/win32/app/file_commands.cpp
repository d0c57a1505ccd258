// The file commands. Each menu item has its handler; all of them go through RunFileCommand.
#include "editor/store/save_sequence.h"
#include "editor/win32/app/main_dialog.h"

void CMainDialog::OnAddGame() {
  RunFileCommand(kCmdAddGame);
}
void CMainDialog::OnAddProfile() {
  RunFileCommand(kCmdAddProfile);
}
void CMainDialog::OnSave() {
  RunFileCommand(kCmdSave);
}
void CMainDialog::OnSaveAs() {
  RunFileCommand(kCmdSaveAs);
}
void CMainDialog::OnExit() {
  RunFileCommand(kCmdExit);
}

// Save writes and publishes without the later steps (agent, timer) and Exit leaves without the
// save question; Add Game, Add Profile and Save As do nothing yet.
void CMainDialog::RunFileCommand(unsigned command) {
  switch (command) {
    case kCmdSave:
      SaveAndPublish(m_store, m_panels, m_platform);
      m_session.ClearChanged();
      break;
    case kCmdExit:
      m_session.SelectPanel(kNoPanel);
      ResetRecordingState();
      PostMessageA(m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
    default:
      break;
  }
}
