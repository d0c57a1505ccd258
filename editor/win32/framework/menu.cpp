/*
 * Loads a menu from the program's resources, destroying the one held before; submenu handles stay
 * part of that menu.
 */
#include "editor/win32/framework/menu.h"

bool CMenu::Load(UINT id) {
  Destroy();
  m_hMenu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id));
  return m_hMenu != nullptr;
}

void CMenu::Destroy() {
  if (m_hMenu != nullptr) {
    ::DestroyMenu(m_hMenu);
  }
  m_hMenu = nullptr;
}

HMENU CMenu::GetSubMenu(int position) const {
  return m_hMenu == nullptr ? nullptr : ::GetSubMenu(m_hMenu, position);
}
