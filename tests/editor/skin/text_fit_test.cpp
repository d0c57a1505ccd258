// When a measured text shows whole in the control that draws it.
#include "editor/skin/text_fit.h"

#include <gtest/gtest.h>

namespace {

TEST(TextFit, LabelsTakeTwoLinesOnlyWhereTheyHaveRoom) {
  // A heading 29 pixels high in a 23-pixel font: one line, never two. A message area 63 pixels
  // high in a 27-pixel font: two lines, never three.
  const PixelRect heading{0, 0, 183, 29};
  const PixelRect message{0, 0, 393, 63};
  struct Row {
    const char* label;
    PixelRect item;
    TextExtent oneLine, wrapped;
    bool fits;
  } const rows[] = {
      {"heading, one line", heading, {172, 23}, {172, 23}, true},
      {"heading, exactly w - 10: placed as two lines, rises out",
       heading,
       {173, 23},
       {173, 23},
       false},
      {"heading wrapped into two lines", heading, {230, 23}, {150, 46}, false},
      {"message, one line", message, {300, 27}, {300, 27}, true},
      {"message, two lines", message, {700, 27}, {380, 54}, true},
      {"message, three lines", message, {1000, 27}, {380, 81}, false},
      {"message, a word wider than the box", message, {400, 27}, {390, 27}, false},
      {"message, two lines of a font too tall for them", message, {700, 32}, {380, 64}, false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(LabelTextFits(row.item, row.oneLine, row.wrapped), row.fits) << row.label;
  }
}

TEST(TextFit, ButtonsPanelsAndDialogTexts) {
  const PixelRect button{0, 0, 66, 20};
  EXPECT_TRUE(ButtonCaptionFits(button, {64, 18}));
  EXPECT_FALSE(ButtonCaptionFits(button, {65, 15}));  // cut on the right while pushed
  EXPECT_FALSE(ButtonCaptionFits(button, {40, 19}));  // cut at the bottom while pushed
  EXPECT_FALSE(ButtonCaptionFits(button, {60, 30}));  // wrapped into a second line

  EXPECT_TRUE(PanelTextFits(87, {81, 14}));
  EXPECT_FALSE(PanelTextFits(87, {82, 14}));  // full width: drawn right-aligned, cut

  const PixelRect hint{0, 0, 224, 33};
  EXPECT_TRUE(StaticTextFits(hint, {224, 33}));
  EXPECT_FALSE(StaticTextFits(hint, {200, 39}));
  EXPECT_FALSE(StaticTextFits(hint, {225, 13}));

  const PixelRect ok{0, 0, 75, 23};
  EXPECT_TRUE(PushButtonTextFits(ok, {71, 13}));
  EXPECT_FALSE(PushButtonTextFits(ok, {72, 13}));
}

}  // namespace
