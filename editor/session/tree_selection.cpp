/*
 * Connects the game tree with the profile store and the button panels. Names are turned into a
 * tree item by a search that falls back to the nearest ancestor found. On a selection change,
 * SaveLeavingPlayer has to run before SelectTreeItem, because the latter loads another profile
 * over the panels the former still has to write. Both work through the store's current game and
 * player, which decide what is loaded or saved. The hover text is built from the game's row in the
 * table.
 */
#include "editor/session/tree_selection.h"

#include "common/profiles/game_table.h"
#include "common/profiles/name_rules.h"
#include "editor/session/window_rules.h"
#include "editor/store/string_ids.h"

namespace {

// The child of `parent` whose text is `name`, among the first and up to `following` siblings.
TreeItem FindChild(const TreeModel& tree, TreeItem parent, const char* name, int following) {
  TreeItem item = tree.FirstChild(parent);
  // The bound is inclusive, so up to following + 1 items are compared: with following at 2, the
  // first child and two siblings. It also ends the walk if the sibling chain is longer than
  // expected.
  for (int i = 0; item != 0 && i <= following; ++i, item = tree.NextSibling(item)) {
    if (SameNameIgnoringCase(tree.Text(item).c_str(), name)) {
      return item;
    }
  }
  return 0;
}

// Sets only the flags that depend on the kind of item; Cut, Copy, Default and Save keep their
// values.
void SetFlags(EditorSession& session, TreeItemKind kind) {
  struct Row {
    std::int32_t addProfile, deleteGame, deleteProfile, saveAs, deleteItem;
  };
  // Paste stays as it was for a player and the root; a game item takes it away.
  const Row row = kind == TreeItemKind::kPlayer ? Row{1, 0, 1, 1, 1}
                  : kind == TreeItemKind::kGame ? Row{1, 1, 0, 0, 1}
                                                : Row{0, 0, 0, 0, 0};
  auto set = [&session](unsigned command, std::int32_t value) {
    session.m_commandEnabled[static_cast<std::size_t>(FlagIndex(command))] = value;
  };
  set(kCmdAddProfile, row.addProfile);
  set(kCmdDeleteGame, row.deleteGame);
  set(kCmdDeleteProfile, row.deleteProfile);
  set(kCmdSaveAs, row.saveAs);
  set(kCmdDeleteItem, row.deleteItem);
  if (kind == TreeItemKind::kGame) {
    set(kCmdPaste, 0);
  }
}

}  // namespace

TreeItem FindItemByNames(const TreeModel& tree, const char* game, const char* player) {
  const TreeItem root = tree.Root();
  if (game == nullptr || game[0] == '\0') {
    return root;
  }
  const TreeItem gameItem = FindChild(tree, root, game, kMaxGames);
  if (gameItem == 0) {
    // With the game missing, the player is not looked for, since the same player name may stand
    // under several games.
    return root;
  }
  if (player == nullptr || player[0] == '\0') {
    return gameItem;
  }
  const TreeItem playerItem = FindChild(tree, gameItem, player, kMaxPlayers);
  return playerItem != 0 ? playerItem : gameItem;
}

bool SaveLeavingPlayer(EditorSession& session, ProfileStore& store, const ButtonPanels& panels,
                       const TreeItemInfo& leaving) {
  if (leaving.kind != TreeItemKind::kPlayer || !session.Changed()) {
    return false;
  }
  // Copies of the current names are kept so that they can be put back after the save has borrowed
  // them.
  const std::string game = store.CurrentGame();
  const std::string player = store.CurrentPlayer();
  store.SetCurrentGame(leaving.parentText.c_str());
  store.SetCurrentPlayer(leaving.text.c_str());
  // The leaving item's names must be current before this, so that the panels are stored and saved
  // under that player and not the one selected now.
  StorePanels(panels, store);
  store.SaveProfile();
  store.SetCurrentGame(game.c_str());
  store.SetCurrentPlayer(player.c_str());
  return true;
}

void SelectTreeItem(EditorSession& session, ProfileStore& store, ButtonPanels& panels,
                    const TreeItemInfo& selected) {
  // Selecting counts as a change in itself, so leaving a player saves it even without an edit,
  // unless the mark was cleared in between.
  session.SetChanged();
  SetFlags(session, selected.kind);
  switch (selected.kind) {
    case TreeItemKind::kPlayer:
      store.SetCurrentGame(selected.parentText.c_str());
      store.SetCurrentPlayer(selected.text.c_str());
      break;
    case TreeItemKind::kGame:
      store.SetCurrentGame(selected.text.c_str());
      store.SetCurrentPlayer("");
      break;
    case TreeItemKind::kRoot:
      store.SetCurrentGame("");
      store.SetCurrentPlayer("");
      break;
  }
  // LoadProfile takes no names, so the current ones have to be set first; the panels are then
  // filled from what it loaded.
  store.LoadProfile();
  LoadPanels(store, panels);
}

void DeleteCurrentGame(EditorSession& session, ProfileStore& store) {
  session.SetChanged();
  // Only the table is changed here: the store's current names are not reset, and the panels keep
  // what they show.
  DeleteGame(store.Table(), store.CurrentGame());
}

void DeleteCurrentPlayer(EditorSession& session, ProfileStore& store) {
  session.SetChanged();
  DeletePlayer(store.Table(), store.CurrentGame(), store.CurrentPlayer());
}

std::string TreeItemHoverText(EditorPlatform& platform, const GameTable& table,
                              const TreeItemInfo& item) {
  // Row is -1 for the root, a player or a game not in the table; the tests below check it before
  // they index settings.
  const int row = item.kind == TreeItemKind::kGame ? FindGameRow(table, item.text.c_str()) : -1;
  const KeyTiming timing =
      row < 0 ? KeyTiming::kStandard : KeyTimingOf(table.settings[row].keyTiming);
  if (row < 0 || (table.settings[row].program[0] == '\0' && timing == KeyTiming::kStandard)) {
    return platform.LoadText(HoverTextFor(kGameTreeControl));
  }
  std::string text;
  if (table.settings[row].program[0] != '\0') {
    text = platform.LoadText(kTextGameProgramHint);
    // Only the first "%s" is replaced, and a text without one is shown as loaded.
    const std::size_t at = text.find("%s");
    if (at != std::string::npos) {
      text.replace(at, 2, table.settings[row].program);
    }
  }
  // Standard is every game's unless it says otherwise, so only the other choices are shown.
  if (timing != KeyTiming::kStandard) {
    // The line break is added only after a program line, so a game with just a timing choice gets
    // a single line.
    text += (text.empty() ? "" : "\n") + platform.LoadText(timing == KeyTiming::kFrames60
                                                               ? kTextKeyTiming60Hint
                                                               : kTextKeyTiming30Hint);
  }
  return text;
}
