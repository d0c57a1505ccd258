#include "editor/skin/panel_hit.h"

#include <gtest/gtest.h>

#include "editor/skin/dpi_scale.h"

namespace {

// The controller picture and the six panels as the main window's template places them.
constexpr TemplateRect kPicture{10, 20, 236, 184};
constexpr TemplateRect kPanels[6] = {{5, 75, 58, 8},   {5, 118, 58, 8},   {5, 155, 58, 8},
                                     {187, 74, 58, 8}, {187, 118, 58, 8}, {187, 155, 58, 8}};

TEST(PanelHit, EachPanelsTextBoxAndPlateAreItsOwnAtEveryScale) {
  for (int dpi : {96, 120, 144, 192}) {
    SCOPED_TRACE(dpi);
    const PixelRect picture = TemplateRectToPixels(kPicture, dpi);
    for (int panel = 1; panel <= 6; ++panel) {
      SCOPED_TRACE(panel);
      const PixelRect box = TemplateRectToPixels(kPanels[panel - 1], dpi);
      const PixelRect plate = PanelPlateRect(picture, panel);
      // The text box at its fullest lies on its plate, the plate reaching a little beyond it.
      const int midY = (box.top + box.bottom) / 2;
      EXPECT_EQ(PanelAtPicturePoint(picture, (box.left + box.right) / 2, midY), panel);
      EXPECT_LE(plate.top, box.top);
      EXPECT_GE(plate.bottom, box.bottom);
      // The plate's far end from the button, where a short text leaves no box: still the panel.
      const int farX = panel <= 3 ? box.left + box.Width() / 10 : box.right - box.Width() / 10;
      EXPECT_EQ(PanelAtPicturePoint(picture, farX, plate.bottom - 2), panel);
      // Just outside the plate: not it.
      EXPECT_NE(PanelAtPicturePoint(picture, farX, plate.bottom), panel);
      EXPECT_NE(PanelAtPicturePoint(picture, farX, plate.top - 1), panel);
    }
  }
}

TEST(PanelHit, ThePictureElsewhereBelongsToNoPanel) {
  const PixelRect picture = TemplateRectToPixels(kPicture, 96);
  const int cx = (picture.left + picture.right) / 2;
  const struct {
    const char* where;
    int x;
    int y;
  } cases[] = {
      {"the controller's body", cx, (picture.top + picture.bottom) / 2},
      {"the model name at the top left", picture.left + 20, picture.top + 12},
      {"between the plates of buttons 1 and 2", picture.left + 20,
       (PanelPlateRect(picture, 1).bottom + PanelPlateRect(picture, 2).top) / 2},
      {"beside the picture", picture.right + 5, PanelPlateRect(picture, 4).top + 5},
      {"left of the picture", picture.left - 1, PanelPlateRect(picture, 1).top + 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    EXPECT_EQ(PanelAtPicturePoint(picture, c.x, c.y), 0);
  }
  // No picture laid out yet (or hidden to nothing): nothing to hit.
  EXPECT_EQ(PanelAtPicturePoint(PixelRect{0, 0, 0, 0}, 0, 0), 0);
  EXPECT_EQ(PanelPlateInPicture(0).Width(), 0);
  EXPECT_EQ(PanelPlateInPicture(7).Width(), 0);
}

TEST(PanelHit, PlatesFollowThePictureWhereverItIsStretched) {
  // Drawn at its own size at (0, 0), the plates are the picture's units.
  const PixelRect own{0, 0, kPicturePlateUnitsWide, kPicturePlateUnitsHigh};
  EXPECT_EQ(PanelPlateRect(own, 5), PanelPlateInPicture(5));
  // Twice as large and moved: twice the plate, moved the same.
  const PixelRect twice{100, 50, 100 + 2 * kPicturePlateUnitsWide, 50 + 2 * kPicturePlateUnitsHigh};
  const PixelRect plate = PanelPlateInPicture(2);
  EXPECT_EQ(PanelPlateRect(twice, 2), (PixelRect{100 + 2 * plate.left, 50 + 2 * plate.top,
                                                 100 + 2 * plate.right, 50 + 2 * plate.bottom}));
}

}  // namespace
