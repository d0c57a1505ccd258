#include "editor/win32/framework/image_list.h"

bool CImageList::Create(int cx, int cy, int initial, int grow) {
  Destroy();
  // 32-bit with a mask: an icon's transparent pixels (its alpha, or its mask when it has none) stay
  // transparent; a plain colour list draws them black.
  m_list = ImageList_Create(cx, cy, ILC_COLOR32 | ILC_MASK, initial, grow);
  return m_list != nullptr;
}

void CImageList::Destroy() {
  if (m_list != nullptr) {
    ImageList_Destroy(m_list);
  }
  m_list = nullptr;
}

void CImageList::SetBkColor(COLORREF color) {
  ImageList_SetBkColor(m_list, color);
}

int CImageList::AddIcon(WORD iconId, int size) {
  auto* icon = static_cast<HICON>(
      LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(iconId), IMAGE_ICON, size, size, 0));
  if (icon == nullptr) {
    return -1;
  }
  const int index = ImageList_AddIcon(m_list, icon);  // the list keeps a copy
  DestroyIcon(icon);
  return index;
}
