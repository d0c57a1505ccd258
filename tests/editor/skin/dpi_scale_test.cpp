#include "editor/skin/dpi_scale.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const int kDpis[] = {96, 120, 144, 192};

// At 96 dpi the rectangles are the dialog manager's for the templates' font (6 x 13 base units):
// the window looks as it always has at 100 %.
TEST(DpiScale, TemplateRectanglesAtEachScale) {
  struct Row {
    const char* what;
    TemplateRect rect;
    PixelRect at[4];  // 96, 120, 144, 192 dpi
  };
  const Row rows[] = {
      {"main window client",
       {0, 0, 374, 254},
       {{0, 0, 561, 413}, {0, 0, 701, 516}, {0, 0, 842, 619}, {0, 0, 1122, 826}}},
      {"panel 2",
       {5, 118, 58, 8},
       {{8, 192, 95, 205}, {9, 240, 118, 256}, {11, 288, 142, 307}, {15, 384, 189, 410}}},
      {"controller picture",
       {10, 20, 236, 184},
       {{15, 33, 369, 332}, {19, 41, 461, 414}, {23, 49, 554, 497}, {30, 65, 738, 663}}},
      {"About window client",
       {0, 0, 373, 246},
       {{0, 0, 560, 400}, {0, 0, 699, 500}, {0, 0, 839, 600}, {0, 0, 1119, 800}}},
  };
  for (const Row& row : rows) {
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(TemplateRectToPixels(row.rect, kDpis[i]), row.at[i])
          << row.what << " at " << kDpis[i] << " dpi";
    }
  }
}

// Controls that meet in the template meet in pixels, and the order of edges never turns round.
TEST(DpiScale, NeighboursNeitherOverlapNorGap) {
  // The controller heading sits right on top of the controller list.
  const TemplateRect heading{258, 20, 110, 18};
  const TemplateRect list{258, 38, 110, 84};
  for (int dpi = 72; dpi <= 288; ++dpi) {
    const PixelRect a = TemplateRectToPixels(heading, dpi);
    const PixelRect b = TemplateRectToPixels(list, dpi);
    EXPECT_EQ(a.bottom, b.top) << dpi;
    EXPECT_EQ(a.left, b.left) << dpi;
    EXPECT_EQ(a.right, b.right) << dpi;
    for (int units = -20; units < 400; ++units) {
      ASSERT_LE(TemplateUnitsToPixelsX(units, dpi), TemplateUnitsToPixelsX(units + 1, dpi))
          << units << " at " << dpi;
      ASSERT_LE(TemplateUnitsToPixelsY(units, dpi), TemplateUnitsToPixelsY(units + 1, dpi))
          << units << " at " << dpi;
    }
  }
  // Equal template widths differ by at most one pixel wherever they lie.
  for (const int dpi : kDpis) {
    const int left = TemplateRectToPixels({5, 75, 58, 8}, dpi).Width();
    const int right = TemplateRectToPixels({187, 74, 58, 8}, dpi).Width();
    EXPECT_LE(std::abs(left - right), 1) << dpi;
  }
}

TEST(DpiScale, DesignPixelsScaleHalvesUp) {
  struct Row {
    int pixels;
    int at[4];
  };
  const Row rows[] = {{16, {16, 20, 24, 32}}, {32, {32, 40, 48, 64}}, {14, {14, 18, 21, 28}},
                      {27, {27, 34, 41, 54}}, {1, {1, 1, 2, 2}},      {0, {0, 0, 0, 0}}};
  for (const Row& row : rows) {
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(ScaleDesignPixels(row.pixels, kDpis[i]), row.at[i])
          << row.pixels << " " << kDpis[i];
    }
  }
  EXPECT_EQ(ScaleDesignPixels(1, 24), 1);  // a line never vanishes
}

TEST(DpiScale, FontPixelsScaleDown) {
  struct Row {
    int pixels;
    int at[4];
  };
  const Row rows[] = {{15, {15, 18, 22, 30}}, {27, {27, 33, 40, 54}}, {5, {5, 6, 7, 10}}};
  for (const Row& row : rows) {
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(ScaleFontPixels(row.pixels, kDpis[i]), row.at[i]) << row.pixels << " " << kDpis[i];
    }
  }
  EXPECT_EQ(ScaleFontPixels(5, 12), 1);
}

TEST(DpiScale, PictureSetNearestByRatio) {
  struct Row {
    int dpi;
    int set;
  };
  const Row rows[] = {{72, 0},  {96, 0},  {107, 0}, {108, 1}, {120, 1}, {131, 1}, {132, 2},
                      {144, 2}, {166, 2}, {167, 3}, {168, 3}, {192, 3}, {288, 3}, {0, 0}};
  for (const Row& row : rows) {
    EXPECT_EQ(ChoosePictureSet(row.dpi), row.set) << row.dpi;
  }
  EXPECT_EQ(ScaledPictureId(180, 96), 180);
  EXPECT_EQ(ScaledPictureId(180, 144), 2180);
  EXPECT_EQ(ScaledPictureId(165, 192), 3165);
}

// Between 100 % and 200 % a picture is never stretched or shrunk by more than the step between
// the two nearest sets allows: the square root of 4/3, about 1.155.
TEST(DpiScale, PicturesAreStretchedBySmallStepsOnly) {
  for (int dpi = 96; dpi <= 192; ++dpi) {
    const double set = kPictureSetPercent[ChoosePictureSet(dpi)] / 100.0;
    const double display = dpi / 96.0;
    const double stretch = std::max(set, display) / std::min(set, display);
    EXPECT_LE(stretch, 1.1548) << dpi;
  }
}

}  // namespace
