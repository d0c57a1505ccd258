// Fonts and colours of the skinned controls, chosen by control, state and language.
#pragma once

#include <cstdint>

#include "editor/skin/dpi_scale.h"

// Same layout as the platform's COLORREF: red in the low byte.
using SkinColor = std::uint32_t;

constexpr SkinColor SkinRgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<SkinColor>(r) | static_cast<SkinColor>(g) << 8 |
         static_cast<SkinColor>(b) << 16;
}

enum class SkinFontUse { kPanel, kButton, kLabelStyle1, kLabelStyle2, kLabelStyle3 };

struct SkinFontChoice {
  bool iconTitleFont;  // the system's icon-title font with only the height replaced
  int height;          // positive: cell height in pixels
  int weight;
  bool italic;
  const char* face;  // for a font of our own (iconTitleFont false)
  // The text is the product's name in Latin letters in every language (the title): the face's
  // Western character set, whatever the system's, so that no font of another script stands in.
  bool latinText = false;
};

// The height is that of the 96-dpi design scaled to `dpi` (ScaleFontPixels): texts take the
// display's scale.
SkinFontChoice ChooseSkinFont(SkinFontUse use, std::uint32_t language, int dpi = kDesignDpi);

// A label's text that does not show whole in its style's font is given a smaller one, down to
// this height (the title's) at 96 dpi, scaled as the fonts are.
inline constexpr int kSmallestFittedLabelHeight = 12;

inline constexpr int kHeadingStyle = 3;  // the headings above the list and the tree

// Label styles 1 to 3; anything else is not a style.
bool IsLabelStyle(int style);
SkinFontUse LabelFontUse(int style);  // style must pass IsLabelStyle
SkinColor LabelStyleColor(int style);

// Draw-request state: pushed wins over focused.
struct PanelColors {
  SkinColor text;
  SkinColor frame;
};
PanelColors ChoosePanelColors(bool pushed, bool focused);

// The game tree's selected item while another control has the focus. The system draws it in the
// button face colour, which on the tree's white hardly shows which player is being edited: it
// gets half the selection colour over white instead, in the ordinary text colour. With the focus,
// and for items not selected, the tree draws as it would (`custom` false).
struct TreeItemColors {
  bool custom;
  SkinColor text;
  SkinColor background;
};
TreeItemColors ChooseTreeItemColors(bool selected, bool treeFocused, SkinColor highlight,
                                    SkinColor windowText);

inline constexpr SkinColor kPanelPushedBrush = SkinRgb(0, 10, 0);
inline constexpr SkinColor kPanelFocusBrush = SkinRgb(200, 0, 0);
inline constexpr SkinColor kPanelNormalBrush = SkinRgb(200, 200, 200);

inline constexpr SkinColor kButtonPushedText = SkinRgb(0, 0, 250);
inline constexpr SkinColor kButtonFocusText = SkinRgb(0, 0, 250);
inline constexpr SkinColor kButtonNormalText = SkinRgb(0, 120, 0);
inline constexpr SkinColor kButtonFrame = SkinRgb(100, 100, 100);
