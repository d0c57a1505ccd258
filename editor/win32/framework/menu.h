// Owners of menus and GDI objects: each deletes what it holds when it goes.
#pragma once

#include <windows.h>

class CMenu {
 public:
  CMenu() = default;
  ~CMenu() { Destroy(); }
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  bool Load(UINT id);
  void Destroy();
  HMENU GetSafeHmenu() const { return m_hMenu; }
  HMENU GetSubMenu(int position) const;

 private:
  HMENU m_hMenu = nullptr;
};
