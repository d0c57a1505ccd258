/*
 * Draws one bitmap as a button's whole face; the constructor loads the unscaled picture, and
 * ApplyDpi replaces it with the scaled one.
 */
#include "editor/win32/controls/controller_picture.h"

#include "editor/win32/res/resource.h"

CControllerPicture::CControllerPicture() {
  LoadDibPicture(m_picture, IDB_CONTROLLER);
}

void CControllerPicture::ApplyDpi(UINT dpi) {
  LoadScaledDibPicture(m_picture, IDB_CONTROLLER, dpi);
}

void CControllerPicture::DrawItem(const DRAWITEMSTRUCT& item) {
  // Without a palette the picture is still drawn, in the DC's own.
  const CPalette* palette =
      m_picture.palette.GetSafeHandle() != nullptr ? &m_picture.palette : nullptr;
  DrawDibImage(item.hDC, item.rcItem, m_picture.image, m_picture.source, palette);
}
