// The game tree's decisions over a model of the tree: which item to select for a game and player,
// what a selection change saves and loads, and the delete commands on the table.
#pragma once

#include <cstdint>
#include <string>

#include "editor/session/editor_session.h"
#include "editor/store/button_panels.h"
#include "editor/store/profile_store.h"

// The kind of a tree item is its image index.
enum class TreeItemKind { kRoot = 0, kGame = 1, kPlayer = 2 };

using TreeItem = std::uintptr_t;  // 0 = none

// What the search needs to know of a tree: the root, children and siblings in shown order, texts.
class TreeModel {
 public:
  virtual ~TreeModel() = default;
  virtual TreeItem Root() const = 0;
  virtual TreeItem FirstChild(TreeItem item) const = 0;
  virtual TreeItem NextSibling(TreeItem item) const = 0;
  virtual std::string Text(TreeItem item) const = 0;
};

// The item that stands for the names: the player under its game, else the game, else the root.
// Names compare without regard to case, as the table, folders and INI sections do.
TreeItem FindItemByNames(const TreeModel& tree, const char* game, const char* player);

// An item as a selection change sees it.
struct TreeItemInfo {
  TreeItemKind kind = TreeItemKind::kRoot;
  std::string text;
  std::string parentText;  // the game of a player
};

// Leaving `leaving`: a player with unsaved changes gets the panels written to its own file, while
// the current names stay as they were. Returns whether a save was attempted.
bool SaveLeavingPlayer(EditorSession& session, ProfileStore& store, const ButtonPanels& panels,
                       const TreeItemInfo& leaving);

// The selection arrived at `selected`: marks the change, sets the command flags of its kind and
// the current names, then loads its profile onto the panels.
void SelectTreeItem(EditorSession& session, ProfileStore& store, ButtonPanels& panels,
                    const TreeItemInfo& selected);

// The text of the message area while the cursor rests on a tree item: a game that names its
// program says which; any other item gets the tree's own hover help.
std::string TreeItemHoverText(EditorPlatform& platform, const GameTable& table,
                              const TreeItemInfo& item);

// Delete Game and Delete Profile on the table (the caller removes the tree item): both mark the
// change; no file is removed.
void DeleteCurrentGame(EditorSession& session, ProfileStore& store);
void DeleteCurrentPlayer(EditorSession& session, ProfileStore& store);
