/*
 * Checks where label, caption and heading text is placed within its item, using only rectangles
 * and measured text sizes.
 */
#include "editor/skin/label_layout.h"

#include <gtest/gtest.h>

namespace {

TEST(PlaceLabelText, OneLineCentredElseTwoLines) {
  struct Case {
    PixelRect item;
    int cx;
    int cy;
    int top;
  };
  // The box loses 5 pixels on each side, and text must be narrower than what remains to stay on
  // one line. Two lines start a full text height above the middle, one line half a height.
  const Case cases[] = {
      {{0, 0, 100, 40}, 89, 16, 20 - 8},   // one line, centred
      {{0, 0, 100, 40}, 90, 16, 20 - 16},  // exactly w - 10: two lines
      {{0, 0, 100, 40}, 300, 16, 20 - 16},
      {{10, 7, 110, 46}, 10, 15, 7 + 19 - 7},  // halves truncated: 39/2 and 15/2
  };
  for (const Case& c : cases) {
    const PixelRect box = PlaceLabelText(c.item, c.cx, c.cy);
    EXPECT_EQ(box, (PixelRect{c.item.left + 5, c.top, c.item.right - 5, c.item.bottom})) << c.cx;
  }
}

}  // namespace

namespace {

TEST(CaptionTopOffset, CentredUpAndDownNeverAboveTheTop) {
  const struct {
    int itemHeight, textHeight, offset;
  } cases[] = {{23, 13, 5}, {23, 14, 4}, {23, 23, 0}, {23, 30, 0}, {35, 20, 7}};
  // Halves are cut, so (23 - 14) / 2 gives 4; text taller than the item gives 0, not a negative
  // offset.
  for (const auto& c : cases) {
    EXPECT_EQ(CaptionTopOffset(c.itemHeight, c.textHeight), c.offset)
        << c.itemHeight << "/" << c.textHeight;
  }
}

TEST(HeadingLineFits, HalfTheHeightClearAtEachEnd) {
  const PixelRect heading{0, 0, 165, 27};
  // The limit is width less height: 165 - 27 = 138.
  EXPECT_TRUE(HeadingLineFits(heading, 138));
  EXPECT_FALSE(HeadingLineFits(heading, 139));
  EXPECT_FALSE(HeadingLineFits(heading, 160));  // what the 5-pixel box of other labels would take
}

}  // namespace
