// The game tree: selection changes, clicks and the delete commands.
#include "editor/session/tree_selection.h"
#include "editor/win32/app/main_dialog.h"

void CMainDialog::OnTreeSelChanging(HTREEITEM leaving) {
  // An item on its way out of the tree is no player to save.
  if (leaving != nullptr && leaving != m_deletingItem) {
    SaveLeavingPlayer(m_session, m_store, m_panels, m_gameTree.Info(leaving));
  }
}

void CMainDialog::OnTreeSelChanged(HTREEITEM selected) {
  SelectTreeItem(m_session, m_store, m_panels, m_gameTree.Info(selected));
  m_session.ClearRestNote();  // what was left to say was of the item before
  RefreshTimeline();
  if (m_session.m_keyboardActive == 1) {
    ShowRestLine();  // a game without players says how to add one
  }
}

void CMainDialog::OnTreeClick() {
  m_session.SelectPanel(kNoPanel);
  ResetRecordingState();
}

void CMainDialog::OnTreeRightClick() {
  POINT cursor;
  GetCursorPos(&cursor);
  m_session.SelectPanel(kNoPanel);
  ResetRecordingState();
  OpenPopup(Popup::kGame, cursor);
}

void CMainDialog::DeleteSelectedItem(void (*deleteInTable)(EditorSession&, ProfileStore&)) {
  HTREEITEM item = m_gameTree.GetSelectedItem();
  deleteInTable(m_session, m_store);
  m_deletingItem = item;
  m_gameTree.DeleteItem(item);
  m_deletingItem = nullptr;
}

void CMainDialog::OnDeleteGame() {
  DeleteSelectedItem(&DeleteCurrentGame);
  ShowChangeLine();  // the index keeps the game until Save
}

void CMainDialog::OnDeleteProfile() {
  DeleteSelectedItem(&DeleteCurrentPlayer);
  ShowChangeLine();
}

void CMainDialog::OnDeleteItem() {
  switch (m_gameTree.Kind(m_gameTree.GetSelectedItem())) {
    case TreeItemKind::kPlayer:
      OnDeleteProfile();
      break;
    case TreeItemKind::kGame:
      OnDeleteGame();
      break;
    case TreeItemKind::kRoot:
      break;
  }
}
