// The one place where the editor's layout meets the display's scale: template units to pixels,
// pixel lengths of the 96-dpi design to the display's, and which set of pictures to draw.
#pragma once

#include <cstdint>

#include "editor/skin/skin_geometry.h"

// The scale the layout, fonts and first set of pictures are drawn for.
inline constexpr int kDesignDpi = 96;

// A rectangle of a dialog template, in its units: left, top, width, height.
struct TemplateRect {
  int x;
  int y;
  int cx;
  int cy;
};

// A template unit is what the templates' font ("MS Sans Serif" 8) makes it at 96 dpi, 6 / 4
// pixels across and 13 / 8 down, times the scale: at 100 % the window is as the system's dialog
// manager lays it out, and every scale is the same layout enlarged, whatever font the system
// would pick at that scale. Each edge is rounded on its own (halves up), so two controls that
// share an edge in the template share it in pixels: no overlap and no gap at any scale.
int TemplateUnitsToPixelsX(int units, int dpi);
int TemplateUnitsToPixelsY(int units, int dpi);
PixelRect TemplateRectToPixels(const TemplateRect& rect, int dpi);

// A length in pixels of the 96-dpi design (a font's height, an icon's size) at `dpi`, rounded
// halves up; never below 1 for a positive length.
int ScaleDesignPixels(int pixels, int dpi);

// A font's height of the 96-dpi design at `dpi`, rounded down: a text measured to fit at 96 dpi
// stays within its control, which grows by the whole scale. Never below 1.
int ScaleFontPixels(int pixels, int dpi);

// The picture sets, each drawn for one scale; the 100 % set holds the bitmaps under their own
// numbers, set k under number + k * kPictureSetIdStep.
inline constexpr int kPictureSetCount = 4;
inline constexpr int kPictureSetPercent[kPictureSetCount] = {100, 125, 150, 200};
inline constexpr int kPictureSetIdStep = 1000;

// The set whose scale is nearest to the display's, measured as a ratio (stretching 1.25 times up
// weighs as much as shrinking 1.25 times down); on a tie the larger set, which loses no detail.
int ChoosePictureSet(int dpi);
std::uint16_t ScaledPictureId(std::uint16_t bitmapId, int dpi);
