// The file commands: each handler hands its command to the file-command core, which talks back to
// the window through MainFileWindow.
#include <windows.h>

#include "editor/win32/app/main_dialog.h"

void CMainDialog::OnAddGame() {
  m_fileCommands.AddGame();
  ShowRestLine();
}
void CMainDialog::OnAddProfile() {
  m_fileCommands.AddProfile();
  ShowRestLine();
}
void CMainDialog::OnSave() {
  if (m_fileCommands.Save() == FileCommandOutcome::kSaved) {
    m_savedNote = SavedNote{true, m_store.CurrentGame(), m_store.CurrentPlayer()};
    m_session.ClearRestNote();
  }
  ShowRestLine();
}
void CMainDialog::OnSaveAs() {
  m_fileCommands.SaveAs();
}
void CMainDialog::OnExit() {
  m_fileCommands.Exit();
}
void CMainDialog::OnCloseButton() {
  m_fileCommands.CloseButton();
}
// Calibration changes what the driver reads, so what is being edited is saved first.
void CMainDialog::OnCalibrate() {
  m_fileCommands.Calibrate();
}

void CMainDialog::OnGameProgram(bool clear) {
  if (clear) {
    m_fileCommands.ClearGameProgram();
  } else {
    m_fileCommands.ChooseGameProgram();
  }
  m_session.NoteChange();  // kept at the next Save: the line at rest says so
  m_lastHover = nullptr;   // the tree's hover help names the program as it now is
}

void CMainDialog::OnKeyTiming(UINT id) {
  KeyTiming timing = KeyTiming::kStandard;
  if (KeyTimingOfCommand(id, &timing)) {
    m_fileCommands.SetKeyTiming(timing);
  }
  m_session.NoteChange();
  m_lastHover = nullptr;  // the tree's hover help shows the timing as it now is
  RefreshTimeline();
}

bool MainFileWindow::Changed() const {
  return m_dialog.m_session.Changed();
}

void MainFileWindow::SetChanged(bool changed) {
  if (changed) {
    m_dialog.m_session.SetChanged();
  } else {
    m_dialog.m_session.ClearChanged();
  }
}

ButtonPanels& MainFileWindow::Panels() {
  return m_dialog.m_panels;
}

void MainFileWindow::SelectByNames(const char* game, const char* player) {
  m_dialog.m_gameTree.SelectByNames(game, player);
}

void MainFileWindow::InsertGameItem(const char* game) {
  CGameTree& tree = m_dialog.m_gameTree;
  HTREEITEM item =
      tree.InsertItem(game, static_cast<int>(TreeItemKind::kGame), tree.GetRootItem(), TVI_SORT);
  tree.SelectSetFirstVisible(item);
  tree.SelectItem(item);
}

void MainFileWindow::InsertPlayerItem(const char* game, const char* player) {
  CGameTree& tree = m_dialog.m_gameTree;
  // Names compare without regard to case, as the table compares them.
  HTREEITEM gameItem = tree.GetChildItem(tree.GetRootItem());
  while (gameItem != nullptr && lstrcmpiA(tree.GetItemText(gameItem).c_str(), game) != 0) {
    gameItem = tree.GetNextSiblingItem(gameItem);
  }
  if (gameItem == nullptr) {
    return;
  }
  HTREEITEM item =
      tree.InsertItem(player, static_cast<int>(TreeItemKind::kPlayer), gameItem, TVI_LAST);
  tree.SelectSetFirstVisible(item);
  tree.SelectItem(item);
}

void MainFileWindow::ResetPanelAndRecording() {
  m_dialog.m_session.SelectPanel(kNoPanel);
  m_dialog.ResetRecordingState();
}

void MainFileWindow::StartControllerTimer() {
  m_dialog.StartControllerPoll();
}

void MainFileWindow::PostClose() {
  m_dialog.m_closeAnswered = true;  // the save question was asked: nothing is kept
  PostMessageA(m_dialog.m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
}
