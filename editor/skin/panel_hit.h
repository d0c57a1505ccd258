// Where a click on the controller picture lands: each button's coloured plate belongs to its panel,
// so a press anywhere on the plate (not only on the text box lying over it) starts its recording
// instead of dragging the window.
#pragma once

#include "editor/skin/skin_geometry.h"

// The controller picture's own size at the design scale; its plates are given in these units and
// follow the picture wherever it is stretched.
inline constexpr int kPicturePlateUnitsWide = 354;
inline constexpr int kPicturePlateUnitsHigh = 276;

// The plate of panel 1 to 6 in picture units (left, top, right, bottom; right and bottom outside).
PixelRect PanelPlateInPicture(int panel);

// The plate of panel 1 to 6 where the picture is drawn into `picture` (window pixels).
PixelRect PanelPlateRect(const PixelRect& picture, int panel);

// Panel 1 to 6 whose plate holds the point (x, y) of the same coordinates as `picture`, else 0.
int PanelAtPicturePoint(const PixelRect& picture, int x, int y);
