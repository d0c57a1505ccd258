#include "editor/win32/controls/controller_list.h"

#include "editor/skin/dpi_scale.h"
#include "editor/win32/framework/dpi.h"
#include "editor/win32/res/resource.h"

void CControllerList::ApplyDpi(UINT dpi) {
  const int size = ScaleDesignPixels(32, static_cast<int>(dpi));
  m_images.Create(size, size, 1, 1);
  m_images.SetBkColor(RGB(255, 255, 255));
  m_images.AddIcon(IDI_CONTROLLER, size);
  SetImageList(m_images.GetSafeHandle(), LVSIL_NORMAL);
}

int CControllerList::FillControllerList() {
  ApplyDpi(WindowDpi(m_hWnd));
  InsertItem(0, kControllerName, 0);
  SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  SetFocus(m_hWnd);
  return 1;
}

bool CControllerList::OnReflectedNotify(const NMHDR& header, LRESULT& result) {
  if (m_events == nullptr) {
    return false;
  }
  switch (header.code) {
    case NM_CLICK:
      m_events->OnListClick(reinterpret_cast<const NMITEMACTIVATE&>(header).iItem);
      break;
    case NM_RCLICK:
      m_events->OnListRightClick();
      break;
    default:
      return false;
  }
  result = 0;
  return true;
}
