// Thin wrappers of the tree-view and list-view controls bound to objects (CTreeCtrl, CListCtrl).
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "editor/win32/framework/window.h"

class CTreeCtrl : public CWnd {
 public:
  HTREEITEM InsertItem(const char* text, int image, HTREEITEM parent, HTREEITEM after,
                       UINT state = 0);
  bool DeleteItem(HTREEITEM item);
  HTREEITEM GetRootItem() const;
  HTREEITEM GetChildItem(HTREEITEM item) const;
  HTREEITEM GetNextSiblingItem(HTREEITEM item) const;
  HTREEITEM GetParentItem(HTREEITEM item) const;
  HTREEITEM GetSelectedItem() const;
  std::string GetItemText(HTREEITEM item) const;
  // The item's image index, or -1.
  int GetItemImage(HTREEITEM item) const;
  // The item whose icon or text lies under the point (screen coordinates), or null.
  HTREEITEM ItemAtScreenPoint(POINT point) const;
  bool SelectItem(HTREEITEM item);
  bool SelectSetFirstVisible(HTREEITEM item);
  void SetImageList(HIMAGELIST list);
};

class CListCtrl : public CWnd {
 public:
  int InsertItem(int index, const char* text, int image);
  bool SetItemState(int index, UINT state, UINT mask);
  // The first item with the state, or -1.
  int GetNextItem(int after, UINT flags) const;
  void SetImageList(HIMAGELIST list, int kind);
};
