/*
 * Checks the arithmetic for drawing a device-independent bitmap: how many colours its table has,
 * where the pixel bits start after it, and whether a blit can copy rows directly or has to
 * stretch.
 */
#include "editor/skin/dib_layout.h"

#include <gtest/gtest.h>

namespace {

TEST(DibColorCount, UsedCountElseDepthElseNone) {
  struct Case {
    std::uint32_t clrUsed;
    std::uint16_t bits;
    std::uint16_t expected;
  };
  const Case cases[] = {
      {0, 1, 2},     {0, 4, 16}, {0, 8, 256},
      {242, 8, 242},  // a shorter table given in the header wins
      {0, 24, 0},     // true colour: no table, so no palette can be made
      {0, 16, 0},    {0, 32, 0}, {0x10005, 8, 5},  // held in 16 bits
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DibColorCount(c.bits, c.clrUsed), c.expected) << c.bits << "/" << c.clrUsed;
  }
}

TEST(DibLayout, BitsFollowHeaderAndColourTable) {
  EXPECT_EQ(DibBitsOffset(40, 256), 40u + 1024u);
  // Each table entry takes four bytes: 242 colours make 968.
  EXPECT_EQ(DibBitsOffset(40, 242), 40u + 968u);
  EXPECT_EQ(DibBitsOffset(40, 0), 40u);
}

TEST(PlanDibBlit, SameSizeCopiesDirectlyFromBottomUpRows) {
  const PixelRect source{0, 0, 79, 23};
  const DibBlitPlan same = PlanDibBlit({10, 20, 89, 43}, source, 23);
  EXPECT_TRUE(same.direct);
  EXPECT_EQ(same.sourceX, 0);
  EXPECT_EQ(same.sourceY, 0);
  EXPECT_EQ(same.lines, 23);

  const DibBlitPlan part = PlanDibBlit({0, 0, 10, 5}, {4, 2, 14, 7}, 23);
  EXPECT_TRUE(part.direct);
  EXPECT_EQ(part.sourceX, 4);
  // Rows are stored bottom up, so the start is counted from the lower edge: a part ending at row 7
  // of 23 begins at 16.
  EXPECT_EQ(part.sourceY, 23 - 7);

  EXPECT_FALSE(PlanDibBlit({0, 0, 80, 23}, source, 23).direct);  // one pixel wider
  EXPECT_FALSE(PlanDibBlit({0, 0, 79, 22}, source, 23).direct);
}

}  // namespace
