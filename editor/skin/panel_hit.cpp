#include "editor/skin/panel_hit.h"

namespace {

// The plates as the picture draws them, with their outline: buttons 1-3 at the left margin, 4-6
// at the right, about 20 units high beside the panels' tops (a unit more above, where the panel
// of button 4 lies a dialog unit higher than the others).
constexpr int kPlateTops[3] = {80, 145, 200};
constexpr int kPlateHeight = 23;
constexpr int kLeftPlateLeft = 0;
constexpr int kLeftPlateRight = 82;
constexpr int kRightPlateLeft = 264;
constexpr int kRightPlateRight = kPicturePlateUnitsWide;

// Rounds a * b / c to the nearest, for the non-negative values of a picture's size.
int Scale(int a, int b, int c) {
  return c == 0 ? 0 : (a * b + c / 2) / c;
}

}  // namespace

PixelRect PanelPlateInPicture(int panel) {
  if (panel < 1 || panel > 6) {
    return {0, 0, 0, 0};
  }
  const int top = kPlateTops[(panel - 1) % 3];
  const bool left = panel <= 3;
  return {left ? kLeftPlateLeft : kRightPlateLeft, top, left ? kLeftPlateRight : kRightPlateRight,
          top + kPlateHeight};
}

PixelRect PanelPlateRect(const PixelRect& picture, int panel) {
  const PixelRect plate = PanelPlateInPicture(panel);
  if (plate.Width() == 0) {
    return plate;
  }
  const int w = picture.Width();
  const int h = picture.Height();
  return {picture.left + Scale(plate.left, w, kPicturePlateUnitsWide),
          picture.top + Scale(plate.top, h, kPicturePlateUnitsHigh),
          picture.left + Scale(plate.right, w, kPicturePlateUnitsWide),
          picture.top + Scale(plate.bottom, h, kPicturePlateUnitsHigh)};
}

int PanelAtPicturePoint(const PixelRect& picture, int x, int y) {
  if (picture.Width() <= 0 || picture.Height() <= 0) {
    return 0;
  }
  for (int panel = 1; panel <= 6; ++panel) {
    const PixelRect plate = PanelPlateRect(picture, panel);
    if (x >= plate.left && x < plate.right && y >= plate.top && y < plate.bottom) {
      return panel;
    }
  }
  return 0;
}
