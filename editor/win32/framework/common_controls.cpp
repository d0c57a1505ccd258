/*
 * Turns wrapper calls into messages to the bound control, packing the arguments into the structure
 * the control expects and casting the answer back. No tree or list state is kept here: item
 * handles and indices come from the control and go back to it, so an object must be bound to a
 * window before use.
 */
#include "editor/win32/framework/common_controls.h"

namespace {

// The control ignores the item for TVGN_ROOT and TVGN_CARET, so those callers pass null; a null
// result ends a walk.
HTREEITEM Next(HWND tree, HTREEITEM item, UINT code) {
  return reinterpret_cast<HTREEITEM>(  // NOLINT(performance-no-int-to-ptr)
      SendMessageA(tree, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
}

}  // namespace

HTREEITEM CTreeCtrl::InsertItem(const char* text, int image, HTREEITEM parent, HTREEITEM after,
                                UINT state) {
  TVINSERTSTRUCTA insert{};
  insert.hParent = parent;
  insert.hInsertAfter = after;
  insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE;
  insert.item.pszText = const_cast<char*>(text);
  insert.item.iImage = image;
  // The selected image must be given too, or the control would show image 0 while the item is
  // selected.
  insert.item.iSelectedImage = image;
  insert.item.state = state;
  // The mask equals the state, so only the bits passed in are set; the default 0 sets none.
  insert.item.stateMask = state;
  return reinterpret_cast<HTREEITEM>(  // NOLINT(performance-no-int-to-ptr)
      SendMessageA(m_hWnd, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
}

bool CTreeCtrl::DeleteItem(HTREEITEM item) {
  return SendMessageA(m_hWnd, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item)) != 0;
}
HTREEITEM CTreeCtrl::GetRootItem() const {
  return Next(m_hWnd, nullptr, TVGN_ROOT);
}
HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM item) const {
  return Next(m_hWnd, item, TVGN_CHILD);
}
HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM item) const {
  return Next(m_hWnd, item, TVGN_NEXT);
}
HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM item) const {
  return Next(m_hWnd, item, TVGN_PARENT);
}
HTREEITEM CTreeCtrl::GetSelectedItem() const {
  return Next(m_hWnd, nullptr, TVGN_CARET);
}

std::string CTreeCtrl::GetItemText(HTREEITEM item) const {
  char text[256] = {};
  TVITEMA data{};
  data.mask = TVIF_TEXT;
  data.hItem = item;
  data.pszText = text;
  // Counts the terminator, so at most 255 bytes of text come back.
  data.cchTextMax = sizeof text;
  if (item == nullptr ||
      SendMessageA(m_hWnd, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&data)) == 0) {
    return {};
  }
  return text;
}

HTREEITEM CTreeCtrl::ItemAtScreenPoint(POINT point) const {
  TVHITTESTINFO hit{};
  hit.pt = point;
  ScreenToClient(m_hWnd, &hit.pt);
  const auto item = reinterpret_cast<HTREEITEM>(  // NOLINT(performance-no-int-to-ptr)
      SendMessageA(m_hWnd, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  // The control also reports an item for a hit on its button, its indent or the space right of its
  // label; those give null here.
  return (hit.flags & TVHT_ONITEM) != 0 ? item : nullptr;
}

int CTreeCtrl::GetItemImage(HTREEITEM item) const {
  TVITEMA data{};
  data.mask = TVIF_IMAGE;
  data.hItem = item;
  if (item == nullptr ||
      SendMessageA(m_hWnd, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&data)) == 0) {
    return -1;
  }
  return data.iImage;
}

bool CTreeCtrl::SelectItem(HTREEITEM item) {
  return SendMessageA(m_hWnd, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item)) != 0;
}
// Scrolls the item to the top where it can, and leaves the selection alone.
bool CTreeCtrl::SelectSetFirstVisible(HTREEITEM item) {
  return SendMessageA(m_hWnd, TVM_SELECTITEM, TVGN_FIRSTVISIBLE, reinterpret_cast<LPARAM>(item)) !=
         0;
}
void CTreeCtrl::SetImageList(HIMAGELIST list) {
  SendMessageA(m_hWnd, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(list));
}

int CListCtrl::InsertItem(int index, const char* text, int image) {
  LVITEMA item{};
  item.mask = LVIF_TEXT | LVIF_IMAGE;
  item.iItem = index;
  item.pszText = const_cast<char*>(text);
  item.iImage = image;
  // The index returned may differ from the one asked for when the control sorts its items.
  return static_cast<int>(
      SendMessageA(m_hWnd, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

bool CListCtrl::SetItemState(int index, UINT state, UINT mask) {
  LVITEMA item{};
  item.state = state;
  item.stateMask = mask;
  return SendMessageA(m_hWnd, LVM_SETITEMSTATE, static_cast<WPARAM>(index),
                      reinterpret_cast<LPARAM>(&item)) != 0;
}

// The search starts behind `after`, which is itself left out; -1 starts at the first item.
int CListCtrl::GetNextItem(int after, UINT flags) const {
  return static_cast<int>(
      SendMessageA(m_hWnd, LVM_GETNEXTITEM, static_cast<WPARAM>(after), MAKELPARAM(flags, 0)));
}

void CListCtrl::SetImageList(HIMAGELIST list, int kind) {
  SendMessageA(m_hWnd, LVM_SETIMAGELIST, static_cast<WPARAM>(kind), reinterpret_cast<LPARAM>(list));
}
