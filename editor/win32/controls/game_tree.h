// The game tree (control 314): a root item, the games under it, the players under each game. The
// item's image tells its kind. Its notifications are reflected to it and handed to the window that
// owns the editing (GameTreeEvents).
#pragma once

#include "editor/session/tree_selection.h"
#include "common/profiles/game_table.h"
#include "editor/win32/framework/image_list.h"
#include "editor/win32/framework/common_controls.h"

class GameTreeEvents {
 public:
  virtual ~GameTreeEvents() = default;
  virtual void OnTreeSelChanging(HTREEITEM leaving) = 0;
  virtual void OnTreeSelChanged(HTREEITEM selected) = 0;
  virtual void OnTreeClick() = 0;
  virtual void OnTreeRightClick() = 0;
};

class CGameTree : public CTreeCtrl, public TreeModel {
 public:
  void SetEvents(GameTreeEvents* events) { m_events = events; }

  // Fills the tree from the table and selects the item of the names (the root when they name no
  // listed game). 1 when a game or player was selected, else 0.
  int BuildGameTree(const GameTable& table, const char* game, const char* player);
  // Makes the item icons again at the scale the tree is drawn at.
  void ApplyDpi(UINT dpi);
  // Selects the item of the names, as BuildGameTree does.
  void SelectByNames(const char* game, const char* player);

  TreeItemKind Kind(HTREEITEM item) const;
  TreeItemInfo Info(HTREEITEM item) const;

  // TreeModel.
  TreeItem Root() const override;
  TreeItem FirstChild(TreeItem item) const override;
  TreeItem NextSibling(TreeItem item) const override;
  std::string Text(TreeItem item) const override;

 protected:
  bool OnReflectedNotify(const NMHDR& header, LRESULT& result) override;

 private:
  // Returns whether a game or player was selected.
  bool SelectNamed(const char* game, const char* player);
  LRESULT OnCustomDraw(NMTVCUSTOMDRAW& draw);

  CImageList m_images;
  GameTreeEvents* m_events = nullptr;
};
