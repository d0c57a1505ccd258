/*
 * Shows the game table as a tree and turns the control's notifications into calls on the listener.
 * The item image carries the kind: it is set on insertion and read back by Kind, so no separate
 * data is kept per item. Selection goes by name, through a search over the tree itself, and ends
 * in OnTreeSelChanged whether or not the item was already selected. Custom drawing keeps the
 * selected item visible when the focus is elsewhere.
 */
#include "editor/win32/controls/game_tree.h"

#include "editor/skin/dpi_scale.h"
#include "editor/skin/skin_style.h"
#include "editor/win32/framework/dpi.h"
#include "editor/win32/res/resource.h"

namespace {

// AsItem and AsModel carry the control's handle unchanged through the tree model; a search that
// finds nothing comes back as a null handle.
HTREEITEM AsItem(TreeItem item) {
  return reinterpret_cast<HTREEITEM>(item);  // NOLINT(performance-no-int-to-ptr)
}
TreeItem AsModel(HTREEITEM item) {
  return reinterpret_cast<TreeItem>(item);
}

constexpr COLORREF kWhite = RGB(255, 255, 255);

}  // namespace

void CGameTree::ApplyDpi(UINT dpi) {
  const int size = ScaleDesignPixels(16, static_cast<int>(dpi));
  m_images.Create(size, size, 3, 3);
  m_images.SetBkColor(kWhite);
  // The order is a rule: each icon's index must equal the TreeItemKind value that InsertItem
  // passes as the image and Kind compares with. Moving one would show wrong icons.
  m_images.AddIcon(IDI_TREE_ROOT, size);
  m_images.AddIcon(IDI_GAME, size);
  m_images.AddIcon(IDI_PLAYER, size);
  SetImageList(m_images.GetSafeHandle());
}

// Expects an empty tree, since nothing is deleted first and a second call would add another root.
// The icons are made before the items that refer to them.
int CGameTree::BuildGameTree(const GameTable& table, const char* game, const char* player) {
  ApplyDpi(WindowDpi(m_hWnd));

  HTREEITEM root = InsertItem(table.rootTitle, static_cast<int>(TreeItemKind::kRoot), TVI_ROOT,
                              TVI_LAST, TVIS_EXPANDED);
  for (int row = 0; row < CountGames(table); ++row) {
    const GameRow& r = table.rows[row];
    // TVI_SORT puts items in alphabetical order among their siblings, so an item's position says
    // nothing about its row in the table; this is why selection works by name.
    HTREEITEM gameItem = InsertItem(r.game, static_cast<int>(TreeItemKind::kGame), root, TVI_SORT);
    for (int slot = 0; slot < CountPlayers(r); ++slot) {
      InsertItem(r.players[slot], static_cast<int>(TreeItemKind::kPlayer), gameItem, TVI_SORT);
    }
  }
  return SelectNamed(game, player) ? 1 : 0;
}

void CGameTree::SelectByNames(const char* game, const char* player) {
  SelectNamed(game, player);
}

bool CGameTree::SelectNamed(const char* game, const char* player) {
  HTREEITEM item = AsItem(FindItemByNames(*this, game, player));
  if (item == nullptr) {
    return false;
  }
  // Scrolls the item towards the top before it is selected, so that it is in view.
  SelectSetFirstVisible(item);
  if (GetSelectedItem() == item && m_events != nullptr) {
    m_events->OnTreeSelChanged(item);  // already selected: the control reports no change
  } else {
    // The control answers a real change with TVN_SELCHANGED, which OnReflectedNotify passes to the
    // same OnTreeSelChanged as the branch above calls directly.
    SelectItem(item);
  }
  // The root counts as no match: it is selected, but the focus stays where it was and the caller
  // gets false.
  if (Kind(item) == TreeItemKind::kRoot) {
    return false;
  }
  SetFocus(m_hWnd);
  return true;
}

TreeItemKind CGameTree::Kind(HTREEITEM item) const {
  switch (GetItemImage(item)) {
    case static_cast<int>(TreeItemKind::kGame):
      return TreeItemKind::kGame;
    case static_cast<int>(TreeItemKind::kPlayer):
      return TreeItemKind::kPlayer;
    // An image that is neither a game's nor a player's is taken as the root's.
    default:
      return TreeItemKind::kRoot;
  }
}

TreeItemInfo CGameTree::Info(HTREEITEM item) const {
  TreeItemInfo info;
  info.kind = Kind(item);
  info.text = GetItemText(item);
  // Only a player needs its parent's text, the game it belongs to; for a game or the root
  // parentText stays as constructed.
  if (info.kind == TreeItemKind::kPlayer) {
    info.parentText = GetItemText(GetParentItem(item));
  }
  return info;
}

TreeItem CGameTree::Root() const {
  return AsModel(GetRootItem());
}
TreeItem CGameTree::FirstChild(TreeItem item) const {
  return AsModel(GetChildItem(AsItem(item)));
}
TreeItem CGameTree::NextSibling(TreeItem item) const {
  return AsModel(GetNextSiblingItem(AsItem(item)));
}
std::string CGameTree::Text(TreeItem item) const {
  return GetItemText(AsItem(item));
}

bool CGameTree::OnReflectedNotify(const NMHDR& header, LRESULT& result) {
  // Handled before the listener is checked, so the colours work without one. The const is cast
  // away because OnCustomDraw answers by writing colours into the structure.
  if (header.code == NM_CUSTOMDRAW) {
    result = OnCustomDraw(reinterpret_cast<NMTVCUSTOMDRAW&>(const_cast<NMHDR&>(header)));
    return true;
  }
  if (m_events == nullptr) {
    return false;
  }
  // Only the two selection cases read this view, as a click sends no such structure. The A and W
  // forms differ in text type alone, so the item handles are read the same way for both.
  const auto& tree = reinterpret_cast<const NMTREEVIEWA&>(header);
  switch (header.code) {
    case TVN_SELCHANGINGA:
    case TVN_SELCHANGINGW:
      m_events->OnTreeSelChanging(tree.itemOld.hItem);
      break;
    case TVN_SELCHANGEDA:
    case TVN_SELCHANGEDW:
      m_events->OnTreeSelChanged(tree.itemNew.hItem);
      break;
    case NM_CLICK:
      m_events->OnTreeClick();
      break;
    case NM_RCLICK:
      m_events->OnTreeRightClick();
      break;
    default:
      return false;
  }
  result = 0;  // a selection change is never refused
  return true;
}

LRESULT CGameTree::OnCustomDraw(NMTVCUSTOMDRAW& draw) {
  switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      // Asks for a notification per item; without this answer the item stage below would never
      // arrive.
      return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: {
      // The selected player stays plain to see while the panels or the list have the focus.
      const auto item = reinterpret_cast<HTREEITEM>(draw.nmcd.dwItemSpec);  // NOLINT
      // The colours are chosen by selection and focus together, and an item that needs none of its
      // own is left to the control.
      const bool selected = item == GetSelectedItem();
      const TreeItemColors colors =
          ChooseTreeItemColors(selected, GetFocus() == m_hWnd, GetSysColor(COLOR_HIGHLIGHT),
                               GetSysColor(COLOR_WINDOWTEXT));
      if (!colors.custom) {
        return CDRF_DODEFAULT;
      }
      draw.clrText = colors.text;
      draw.clrTextBk = colors.background;
      return CDRF_NEWFONT;
    }
    default:
      return CDRF_DODEFAULT;
  }
}
