/*
 * Draws a controller picture with six input names over it, each in a font of its own. ShowInputs
 * stores the names, FitLabelFonts picks the fonts, and DrawItem paints with both. Fitting and
 * painting take their boxes from the same PlaceInputLabel, so a name measured to fit also fits
 * when drawn. The fonts depend on the names, the scale and the window's size, and are fitted again
 * when the names or the scale change.
 */
#include "editor/win32/controls/controller_picture.h"

#include "editor/skin/dpi_scale.h"
#include "editor/skin/input_label_layout.h"
#include "editor/skin/skin_style.h"
#include "editor/win32/controls/input_text.h"
#include "editor/win32/controls/language_text.h"
#include "editor/win32/controls/skin_font.h"
#include "editor/win32/res/resource.h"

namespace {

// Dark on the picture's light grid.
constexpr COLORREF kLabelColor = RGB(25, 35, 70);

}  // namespace

CControllerPicture::CControllerPicture() {
  LoadDibPicture(m_picture, IDB_CONTROLLER);
}

void CControllerPicture::ApplyDpi(UINT dpi) {
  LoadScaledDibPicture(m_picture, IDB_CONTROLLER, dpi);
  // Must be set before the fitting, which takes both the starting and the smallest font height
  // from it.
  m_dpi = dpi;
  FitLabelFonts();
}

void CControllerPicture::FitLabelFonts() {
  // Without a window there is no client area to place boxes in. The names are kept, and a later
  // ApplyDpi with the window made fits them.
  if (m_hWnd == nullptr) {
    return;
  }
  RECT client{};
  GetClientRect(m_hWnd, &client);
  HDC dc = GetDC(m_hWnd);
  const int smallest = ScaleFontPixels(kSmallestInputLabelHeight, static_cast<int>(m_dpi));
  for (int button = 1; button <= 6; ++button) {
    const PixelRect box = PlaceInputLabel(button, client.right, client.bottom).box;
    const std::string& text = m_labels[button - 1];
    // Each fit starts again from the full panel font, so a short name that replaces a long one
    // gets its larger size back.
    SkinFontChoice choice =
        ChooseSkinFont(SkinFontUse::kPanel, ReadLanguageIndex(), static_cast<int>(m_dpi));
    CFont& font = m_fonts[button - 1];
    for (;;) {
      // The font is made before this test, so an empty name has one too. With a start of 15 and a
      // smallest of 12, heights 15, 14 and 13 are measured and 12 is taken as it is; a name still
      // too long then ends in an ellipsis when drawn.
      if (!CreateSkinFont(font, choice) || text.empty() || choice.height <= smallest) {
        break;
      }
      const HGDIOBJ previous = SelectObject(dc, font.GetSafeHandle());
      RECT r{0, 0, box.Width(), 0};
      DrawTextA(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
      SelectObject(dc, previous);
      // Both sides count: wrapping makes the rectangle taller, while a single word wider than the
      // box makes it wider.
      if (r.right <= box.Width() && r.bottom <= box.Height()) {
        break;
      }
      --choice.height;
    }
  }
  ReleaseDC(m_hWnd, dc);
}

void CControllerPicture::ShowInputs(const InputSet* inputs, ControllerKind kind) {
  bool changed = false;
  for (int i = 0; i < 6; ++i) {
    char text[256] = {};
    if (inputs != nullptr) {
      InputText(kind, (*inputs)[i], text, sizeof text);
    }
    // Compared before the label is overwritten; one difference among the six is enough to fit and
    // repaint.
    changed = changed || m_labels[i] != text;
    m_labels[i] = text;
  }
  if (!changed || m_hWnd == nullptr) {
    return;
  }
  FitLabelFonts();
  // Only the names' boxes: the panels lie over the rest of the picture, and a repaint of the
  // picture there would cover them.
  RECT client{};
  GetClientRect(m_hWnd, &client);
  for (int button = 1; button <= 6; ++button) {
    const PixelRect box = PlaceInputLabel(button, client.right, client.bottom).box;
    const RECT r{box.left, box.top, box.right, box.bottom};
    // No background erase is needed, as DrawItem paints the picture under the names again.
    InvalidateRect(m_hWnd, &r, FALSE);
  }
}

void CControllerPicture::DrawItem(const DRAWITEMSTRUCT& item) {
  const CPalette* palette =
      m_picture.palette.GetSafeHandle() != nullptr ? &m_picture.palette : nullptr;
  DrawDibImage(item.hDC, item.rcItem, m_picture.image, m_picture.source, palette);
  const int width = item.rcItem.right - item.rcItem.left;
  const int height = item.rcItem.bottom - item.rcItem.top;
  // Noted before the loop, which selects a different font for each name, so that the caller's own
  // can be put back at the end.
  const HGDIOBJ previous = GetCurrentObject(item.hDC, OBJ_FONT);
  const int mode = SetBkMode(item.hDC, TRANSPARENT);
  const COLORREF color = SetTextColor(item.hDC, kLabelColor);
  for (int button = 1; button <= 6; ++button) {
    const std::string& text = m_labels[button - 1];
    if (text.empty()) {
      continue;
    }
    const InputLabelPlace place = PlaceInputLabel(button, width, height);
    SelectObject(item.hDC, m_fonts[button - 1].GetSafeHandle());
    // The boxes are placed from the picture's corner, so the item's origin is added: a box at 20
    // in an item starting at 10 is drawn at 30.
    RECT box{item.rcItem.left + place.box.left, item.rcItem.top + place.box.top,
             item.rcItem.left + place.box.right, item.rcItem.top + place.box.bottom};
    DrawTextA(
        item.hDC, text.c_str(), -1, &box,
        DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS | (place.alignRight ? DT_RIGHT : DT_LEFT));
  }
  SetTextColor(item.hDC, color);
  SetBkMode(item.hDC, mode);
  SelectObject(item.hDC, previous);
}
