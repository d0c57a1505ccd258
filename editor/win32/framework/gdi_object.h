// Owners of GDI objects (palettes, fonts, brushes): each deletes its object when it goes or when
// it is given another.
#pragma once

#include <windows.h>

template <typename Handle>
class CGdiObject {
 public:
  CGdiObject() = default;
  ~CGdiObject() { DeleteObject(); }
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;

  // Takes ownership; true when the handle is not null.
  bool Attach(Handle handle) {
    DeleteObject();
    m_handle = handle;
    return handle != nullptr;
  }
  void DeleteObject() {
    if (m_handle != nullptr) {
      ::DeleteObject(m_handle);
    }
    m_handle = nullptr;
  }
  Handle GetSafeHandle() const { return m_handle; }

 private:
  Handle m_handle = nullptr;
};

class CPalette : public CGdiObject<HPALETTE> {
 public:
  bool CreatePalette(const LOGPALETTE* entries) { return Attach(::CreatePalette(entries)); }
};

class CFont : public CGdiObject<HFONT> {
 public:
  bool CreateFontIndirect(const LOGFONTA& font) { return Attach(::CreateFontIndirectA(&font)); }
};

class CBrush : public CGdiObject<HBRUSH> {
 public:
  bool CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
};
