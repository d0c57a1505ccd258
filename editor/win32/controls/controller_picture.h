// The picture of the controller (bitmap 180), drawn the same in every state, with the name of
// each programmable button's input under its frame (editor/skin/input_label_layout.h).
#pragma once

#include <string>

#include "common/input_mapping.h"
#include "common/input_name.h"
#include "editor/win32/controls/dib_image.h"
#include "editor/win32/framework/button.h"
#include "editor/win32/framework/gdi_object.h"

class CControllerPicture : public CButton {
 public:
  CControllerPicture();
  void DrawItem(const DRAWITEMSTRUCT& item) override;
  // Takes the picture drawn for the display's scale.
  void ApplyDpi(UINT dpi);
  // Names these inputs (read from a controller of `kind`) from now on; null: none, with no
  // controller to name them for.
  void ShowInputs(const InputSet* inputs, ControllerKind kind);
  // The name shown for programmable button `button` (1 to 6), ANSI; empty when none; and the
  // font it is drawn in.
  const std::string& InputLabel(int button) const { return m_labels[Index(button)]; }
  HFONT LabelFont(int button) const { return m_fonts[Index(button)].GetSafeHandle(); }

 private:
  static int Index(int button) { return button >= 1 && button <= 6 ? button - 1 : 0; }
  // Each name's font: the panels', a pixel smaller at a time until the name shows whole in its box.
  void FitLabelFonts();

  DibPicture m_picture;
  UINT m_dpi = 96;
  CFont m_fonts[6];
  std::string m_labels[6];
};
