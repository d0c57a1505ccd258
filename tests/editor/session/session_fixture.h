// A session over a store in memory with one game "Doom" with players "Ann" and "Bob".
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/names.h"
#include "editor/session/editor_session.h"
#include "editor/session/tree_selection.h"
#include "editor/store/profile_store.h"
#include "tests/editor/session/fake_panels.h"
#include "tests/editor/store/fake_editor_platform.h"

inline TreeItemInfo Player(const char* name) {
  return {TreeItemKind::kPlayer, name, "Doom"};
}
inline TreeItemInfo Game() {
  return {TreeItemKind::kGame, "Doom", ""};
}
inline TreeItemInfo Root() {
  return {TreeItemKind::kRoot, "Games", ""};
}
inline TreeItemInfo Ann() {
  return Player("Ann");
}

class SessionTest : public ::testing::Test {
 protected:
  static constexpr char kInstall[] = "C:\\Zolvan";
  static constexpr char kAnnFile[] = "C:\\Zolvan\\profile\\Doom\\Ann.vpr";
  static constexpr char kBobFile[] = "C:\\Zolvan\\profile\\Doom\\Bob.vpr";

  SessionTest() {
    fake.installFolder = kInstall;
    fake.folders = {kInstall, std::string(kInstall) + "\\profile",
                    std::string(kInstall) + "\\profile\\Doom",
                    std::string(kInstall) + "\\defaultprofile"};
    fake.texts = {{3, "Warning"}, {41, "Cann't create"}, {43, "None "}};
    store.Start();
    std::strcpy(store.Table().rows[0].game, "Doom");
    std::strcpy(store.Table().rows[0].players[0], "Ann");
    std::strcpy(store.Table().rows[0].players[1], "Bob");
  }

  // What the tree's two notifications do when the selection moves from `from` to `to`.
  void MoveSelection(const TreeItemInfo& from, const TreeItemInfo& to) {
    SaveLeavingPlayer(session, store, panels, from);
    SelectTreeItem(session, store, panels, to);
  }

  bool PlayerSelected() const { return store.CurrentPlayer()[0] != '\0'; }

  // A panel click that starts a recording (when it can) and the step back to rest.
  void ClickPanelAndRest(int panel) {
    session.SelectPanel(panel);
    session.StartRecording(PlayerSelected());
    session.EndRecording(panels, PlayerSelected());
  }

  FakeEditorPlatform fake;
  ProfileStore store{fake};
  FakePanels panels;
  EditorSession session;
};
