// An image list owned by one object: destroyed with it.
#pragma once

#include <windows.h>
#include <commctrl.h>

class CImageList {
 public:
  CImageList() = default;
  ~CImageList() { Destroy(); }
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;

  // A list of `initial` images of cx x cy, growing by `grow`, that keeps the icons' transparency.
  bool Create(int cx, int cy, int initial, int grow);
  void Destroy();
  void SetBkColor(COLORREF color);
  // Adds the program's icon resource `iconId`, its image of `size` pixels (or the nearest, scaled);
  // its index, or -1.
  int AddIcon(WORD iconId, int size);
  HIMAGELIST GetSafeHandle() const { return m_list; }

 private:
  HIMAGELIST m_list = nullptr;
};
