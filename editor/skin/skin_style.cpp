/*
 * Picks fonts and colours for the skinned controls from their use, state and language; nothing is
 * drawn or stored here. ChooseSkinFont looks up a row of 96-dpi sizes and scales the height that
 * applies, and the colour functions map a state or a label style to fixed values.
 */
#include "editor/skin/skin_style.h"

namespace {

// The languages whose tables need the system's font: Russian, Japanese and the two Chinese.
bool IsSystemFontLanguage(SkinFontUse use, std::uint32_t language) {
  // Language 5 takes the system font everywhere except on the panels.
  switch (language) {
    case 8:
    case 9:
    case 11:
      return true;
    case 5:
      return use != SkinFontUse::kPanel;
    default:
      return false;
  }
}

// One row of the font table at 96 dpi; systemHeight replaces height when the system's font is
// chosen.
struct FontRow {
  int systemHeight;
  int height;
  int weight;
  bool italic;
  const char* face;
};

FontRow RowOf(SkinFontUse use) {
  switch (use) {
    case SkinFontUse::kPanel:
      return {15, 14, 400, false, "Times New Roman 14"};
    case SkinFontUse::kButton:
      return {15, 15, 400, false, "Times New Roman 15"};
    case SkinFontUse::kLabelStyle1:
      return {26, 27, 700, false, "Times New Roman 27"};
    case SkinFontUse::kLabelStyle2:
      return {5, 12, 700, true, "Times New Roman 12"};
    // Style 3 shares the final return, which also covers a value outside the enumeration.
    case SkinFontUse::kLabelStyle3:
      break;
  }
  return {22, 23, 700, false, "Times New Roman 23"};
}

}  // namespace

SkinFontChoice ChooseSkinFont(SkinFontUse use, std::uint32_t language, int dpi) {
  const FontRow row = RowOf(use);
  if (use == SkinFontUse::kLabelStyle2) {
    // The title is the product's name in Latin letters in every table: drawn in the system font
    // of the other scripts, at its 5 pixels, it could not be read.
    return {false, ScaleFontPixels(row.height, dpi), row.weight, row.italic, row.face, true};
  }
  if (IsSystemFontLanguage(use, language)) {
    // Weight, italic and face are only fillers here, since the icon-title font has nothing but its
    // height replaced.
    return {true, ScaleFontPixels(row.systemHeight, dpi), 0, false, nullptr};
  }
  return {false, ScaleFontPixels(row.height, dpi), row.weight, row.italic, row.face};
}

bool IsLabelStyle(int style) {
  return style >= 1 && style <= 3;
}

SkinFontUse LabelFontUse(int style) {
  if (style == 1) {
    return SkinFontUse::kLabelStyle1;
  }
  if (style == 2) {
    return SkinFontUse::kLabelStyle2;
  }
  // Any style other than 1 or 2 ends up here, so callers check IsLabelStyle first.
  return SkinFontUse::kLabelStyle3;
}

SkinColor LabelStyleColor(int style) {
  if (style == 1) {
    return SkinRgb(55, 220, 250);
  }
  if (style == 2) {
    return SkinRgb(0, 25, 250);
  }
  return SkinRgb(0, 120, 0);
}

TreeItemColors ChooseTreeItemColors(bool selected, bool treeFocused, SkinColor highlight,
                                    SkinColor windowText) {
  if (!selected || treeFocused) {
    return {false, 0, 0};
  }
  // Averages one colour channel with 255, rounding up: 0 gives 128, 51 gives 153 and 255 stays
  // 255, so the result fits a byte.
  auto halfOverWhite = [highlight](int shift) {
    const std::uint32_t channel = (highlight >> shift) & 0xFFu;
    return static_cast<std::uint8_t>((channel + 255u + 1u) / 2u);
  };
  return {true, windowText, SkinRgb(halfOverWhite(0), halfOverWhite(8), halfOverWhite(16))};
}

PanelColors ChoosePanelColors(bool pushed, bool focused) {
  if (pushed) {
    return {SkinRgb(55, 155, 55), kPanelPushedBrush};
  }
  if (focused) {
    return {SkinRgb(255, 55, 55), kPanelFocusBrush};
  }
  return {SkinRgb(0, 0, 0), kPanelNormalBrush};
}
