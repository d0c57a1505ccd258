/*
 * Follows a button's text on its way to the panel: the stored text becomes the shown text, the
 * hold mark goes on its end, the panel's rectangle is fitted to the measured width, and the text
 * is placed inside. Stored text ends in one extra character that the shown text drops, which is
 * why the None rule stores a trailing space. Fitting needs the full width remembered from the
 * first measurement, because the panel's own width changes with each fit.
 */
#include "editor/skin/panel_layout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The zeroed assignment supplies the terminator, so the text has to be shorter than a.text.
ButtonAssignment WithText(const std::string& text) {
  ButtonAssignment a{};
  std::memcpy(a.text, text.data(), text.size());
  return a;
}

std::string Shown(const ButtonAssignment& a) {
  char shown[kKeyTextBytes];
  // Filled with x first, so that the comparison can't pass on a terminator that was already in the
  // buffer.
  std::memset(shown, 'x', sizeof shown);
  ShownPanelText(a, shown);
  return shown;
}

TEST(PanelText, NoneRuleAndDroppedSeparator) {
  ButtonAssignment empty{};
  empty.keys.totalKeys = 7;  // only the text decides
  ApplyNoneRule(empty);
  EXPECT_STREQ(empty.text, "None ");
  EXPECT_EQ(empty.keys.totalKeys, 7);
  EXPECT_EQ(Shown(empty), "None");

  ButtonAssignment keys = WithText("Ctrl+C ");
  ApplyNoneRule(keys);
  EXPECT_STREQ(keys.text, "Ctrl+C ");
  EXPECT_EQ(Shown(keys), "Ctrl+C");

  EXPECT_EQ(Shown(WithText("A")), "");  // a single character shows nothing
  EXPECT_EQ(Shown(ButtonAssignment{}), "");

  ButtonAssignment full{};
  std::memset(full.text, 'K', sizeof full.text);  // no terminator anywhere
  EXPECT_EQ(Shown(full), std::string(254, 'K'));
}

TEST(PanelText, HoldMarkStaysAtTheEndWhateverTheLength) {
  const struct {
    const char* label;
    std::string text;
    std::string shown;
  } cases[] = {
      {"short", "Shift", "Shift (hold)"},
      {"empty", "", " (hold)"},
      {"fills the panel's text", std::string(255, 'a'), std::string(248, 'a') + " (hold)"},
      {"just fits", std::string(248, 'b'), std::string(248, 'b') + " (hold)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    char shown[kKeyTextBytes];
    std::memset(shown, 0, sizeof shown);
    std::memcpy(shown, c.text.data(), c.text.size());
    // The mark takes seven characters with its space, so a 255-character text is cut to 248 and
    // the total stays at 255.
    AppendHoldMark(shown, "(hold)");
    EXPECT_EQ(std::string(shown), c.shown);
  }
}

TEST(FitPanelRect, WidthFromTextWithinFullWidth) {
  const int full = 87;
  const PixelRect window{100, 50, 187, 62};
  struct Case {
    int cx;
    int width;
  };
  const Case cases[] = {
      {0, 34},   // empty shown text: two fifths of the full width, still a box to click
      {1, 34},   // "X" and the like
      {29, 34},  // the last text that the minimum holds
      {30, 35},          {40, 45}, {full - 6, full - 1},  // last width below full
      {full - 5, full},   // exactly full - 5: strict less-than fails, full width
      {full + 30, full},  // wider than full
  };
  for (const Case& c : cases) {
    // Below the full width a panel is cx + 5 wide: 30 gives 35 and 81 gives 86. The height is 14 +
    // 3, so the bottom is 67 whatever the window's was. Left panels keep the right edge 187, right
    // panels the left edge 100.
    const PixelRect left = FitPanelRect(PanelSide::kLeft, window, full, c.cx, 14);
    EXPECT_EQ(left, (PixelRect{187 - c.width, 50, 187, 67})) << c.cx;
    const PixelRect right = FitPanelRect(PanelSide::kRight, window, full, c.cx, 14);
    EXPECT_EQ(right, (PixelRect{100, 50, 100 + c.width, 67})) << c.cx;
  }
}

TEST(FitPanelRect, RefittingShrinksAndGrowsFromTheKeptEdge) {
  PanelFullWidth leftClass;
  PixelRect panel{10, 100, 97, 112};
  const int full = leftClass.Take(panel.Width());
  panel = FitPanelRect(PanelSide::kLeft, panel, full, 30, 14);
  EXPECT_EQ(panel, (PixelRect{62, 100, 97, 117}));
  EXPECT_EQ(leftClass.Take(panel.Width()), 87);  // a narrower panel later does not change it
  // Growing back works because full is still 87: 60 + 5 = 65, and 97 - 65 = 32. Limited to the
  // current width of 35, the panel could never widen again.
  panel = FitPanelRect(PanelSide::kLeft, panel, full, 60, 14);
  EXPECT_EQ(panel, (PixelRect{32, 100, 97, 117}));

  PanelFullWidth rightClass;  // each class takes its own
  EXPECT_EQ(rightClass.Take(25), 25);
  EXPECT_EQ(rightClass.Take(87), 25);
}

TEST(PanelStrip, CoversTheFullWidthBand) {
  const PixelRect client{0, 0, 30, 17};
  // A left panel's strip is measured back from its right edge, 30 - 87 = -57, so it starts outside
  // the client area.
  EXPECT_EQ(PanelStrip(PanelSide::kLeft, client, 87), (PixelRect{-57, 0, 30, 17}));
  EXPECT_EQ(PanelStrip(PanelSide::kRight, client, 87), (PixelRect{0, 0, 87, 17}));
}

TEST(PlacePanelText, CentredWhenNarrowerElseRightAlignedInset) {
  const PixelRect item{0, 0, 50, 17};
  const PanelTextPlacement fits = PlacePanelText(item, 49);
  EXPECT_FALSE(fits.rightAligned);
  EXPECT_EQ(fits.box, (PixelRect{0, 1, 50, 17}));
  // A text as wide as the item already counts as too wide.
  const PanelTextPlacement wide = PlacePanelText(item, 50);
  EXPECT_TRUE(wide.rightAligned);
  EXPECT_EQ(wide.box, (PixelRect{3, 1, 48, 17}));
}

}  // namespace
