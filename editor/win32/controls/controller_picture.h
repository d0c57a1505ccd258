// The picture of the controller (bitmap 180), drawn the same in every state.
#pragma once

#include "editor/win32/controls/dib_image.h"
#include "editor/win32/framework/button.h"

class CControllerPicture : public CButton {
 public:
  CControllerPicture();
  void DrawItem(const DRAWITEMSTRUCT& item) override;
  // Takes the picture drawn for the display's scale.
  void ApplyDpi(UINT dpi);

 private:
  DibPicture m_picture;
};
