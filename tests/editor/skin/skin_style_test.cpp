/*
 * Pins the fonts and colours chosen for the skin's controls. A font depends on the control's use,
 * the language and the display scale: use and language decide between the icon-title font and a
 * named face and set the 96-dpi height, which the scale then multiplies. Colours depend on state:
 * pushed and focused for panels, selected and focused for tree items, the style number for labels.
 */
#include "editor/skin/skin_style.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ChooseSkinFont, SystemFontLanguagesPerControl) {
  // Here system means that the icon-title font is expected; those rows leave face null, and the
  // face is then not compared. The height can change with the language too: a panel is 14 high for
  // language 0 and 15 for language 8.
  struct Case {
    SkinFontUse use;
    std::uint32_t language;
    bool system;
    int height;
    const char* face;
  };
  const Case cases[] = {
      {SkinFontUse::kPanel, 0, false, 14, "Times New Roman 14"},
      {SkinFontUse::kPanel, 5, false, 14, "Times New Roman 14"},  // Russian panels keep the face
      {SkinFontUse::kPanel, 8, true, 15, nullptr},
      {SkinFontUse::kButton, 5, true, 15, nullptr},
      {SkinFontUse::kButton, 12, false, 15, "Times New Roman 15"},
      {SkinFontUse::kLabelStyle1, 11, true, 26, nullptr},
      {SkinFontUse::kLabelStyle2, 9, false, 12, "Times New Roman 12"},  // Latin in every table
      {SkinFontUse::kLabelStyle3, 2, false, 23, "Times New Roman 23"},
      {SkinFontUse::kLabelStyle3, 10, false, 23, "Times New Roman 23"},
  };
  for (const Case& c : cases) {
    const SkinFontChoice f = ChooseSkinFont(c.use, c.language);
    EXPECT_EQ(f.iconTitleFont, c.system) << static_cast<int>(c.use) << "/" << c.language;
    EXPECT_EQ(f.height, c.height) << static_cast<int>(c.use) << "/" << c.language;
    if (c.face != nullptr) {
      EXPECT_EQ(std::string(f.face), c.face);
    }
  }
  const SkinFontChoice title = ChooseSkinFont(SkinFontUse::kLabelStyle2, 0);
  EXPECT_EQ(title.weight, 700);
  EXPECT_TRUE(title.italic);
  // Languages 8 and 11 take the system font in other controls, yet this style stays Latin for
  // them.
  for (std::uint32_t language : {0u, 5u, 8u, 9u, 11u}) {
    EXPECT_TRUE(ChooseSkinFont(SkinFontUse::kLabelStyle2, language).latinText) << language;
  }
  EXPECT_FALSE(ChooseSkinFont(SkinFontUse::kLabelStyle3, 8).latinText);
  EXPECT_EQ(ChooseSkinFont(SkinFontUse::kPanel, 0).weight, 400);
}

// Texts take the display's scale: every height is the 96-dpi one scaled and rounded down (a text
// that fits at 96 dpi keeps its room), the face unchanged.
TEST(ChooseSkinFont, HeightsFollowTheDisplayScale) {
  struct Case {
    SkinFontUse use;
    std::uint32_t language;
    int heights[4];  // at 96, 120, 144 and 192 dpi
  };
  const Case cases[] = {
      {SkinFontUse::kPanel, 0, {14, 17, 21, 28}},
      {SkinFontUse::kButton, 0, {15, 18, 22, 30}},
      {SkinFontUse::kLabelStyle1, 0, {27, 33, 40, 54}},
      {SkinFontUse::kLabelStyle2, 8, {12, 15, 18, 24}},
      {SkinFontUse::kLabelStyle3, 11, {22, 27, 33, 44}},
  };
  const int dpis[] = {96, 120, 144, 192};
  for (const Case& c : cases) {
    for (int i = 0; i < 4; ++i) {
      // The division rounds down: 14 * 120 / 96 is 17.5 and gives 17, and 27 * 144 / 96 is 40.5
      // and gives 40.
      const SkinFontChoice f = ChooseSkinFont(c.use, c.language, dpis[i]);
      EXPECT_EQ(f.height, c.heights[i]) << static_cast<int>(c.use) << " at " << dpis[i];
      EXPECT_EQ(f.iconTitleFont, ChooseSkinFont(c.use, c.language).iconTitleFont);
    }
  }
  // The 14 is part of the face's name, not a size, so it stays although the height here is 28.
  EXPECT_EQ(std::string(ChooseSkinFont(SkinFontUse::kPanel, 0, 192).face), "Times New Roman 14");
}

TEST(ChoosePanelColors, PushedWinsOverFocus) {
  // The first argument is pushed, the second focused; with both set, the colours differ from the
  // focused ones below.
  EXPECT_EQ(ChoosePanelColors(true, true).text, SkinRgb(55, 155, 55));
  EXPECT_EQ(ChoosePanelColors(true, true).frame, SkinRgb(0, 10, 0));
  EXPECT_EQ(ChoosePanelColors(false, true).text, SkinRgb(255, 55, 55));
  EXPECT_EQ(ChoosePanelColors(false, false).frame, SkinRgb(200, 200, 200));
  // Red sits in the lowest byte, then green, then blue.
  EXPECT_EQ(SkinRgb(1, 2, 3), 0x030201u);  // the platform's byte order
}

TEST(ChooseTreeItemColors, TheSelectionShowsWithTheFocusElsewhere) {
  const SkinColor highlight = SkinRgb(0, 120, 215);
  const SkinColor text = SkinRgb(0, 0, 0);
  const TreeItemColors away = ChooseTreeItemColors(true, false, highlight, text);
  EXPECT_TRUE(away.custom);
  // Each channel is averaged with 255 and halves round up: 0 gives 128, 120 gives 188 and 215
  // gives 235.
  EXPECT_EQ(away.background, SkinRgb(128, 188, 235));  // half the selection colour over white
  EXPECT_EQ(away.text, text);
  // Clearly apart from the white around it, unlike the button face (240, 240, 240).
  EXPECT_LT(away.background & 0xFFu, 200u);
  // White has to stay white: rounding up must not push a channel past 255 and carry into the next
  // one.
  EXPECT_EQ(ChooseTreeItemColors(true, false, SkinRgb(255, 255, 255), text).background,
            SkinRgb(255, 255, 255));
  // With the focus, or not selected: as the tree draws it.
  EXPECT_FALSE(ChooseTreeItemColors(true, true, highlight, text).custom);
  EXPECT_FALSE(ChooseTreeItemColors(false, false, highlight, text).custom);
  EXPECT_FALSE(ChooseTreeItemColors(false, true, highlight, text).custom);
}

TEST(LabelStyle, OnlyStylesOneToThree) {
  // 0 and 4 are the nearest numbers outside the range, so they catch a bound that is off by one.
  EXPECT_FALSE(IsLabelStyle(0));
  EXPECT_TRUE(IsLabelStyle(1));
  EXPECT_TRUE(IsLabelStyle(3));
  EXPECT_FALSE(IsLabelStyle(4));
  EXPECT_EQ(LabelStyleColor(1), SkinRgb(55, 220, 250));
  EXPECT_EQ(LabelStyleColor(2), SkinRgb(0, 25, 250));
  EXPECT_EQ(LabelStyleColor(3), SkinRgb(0, 120, 0));
}

}  // namespace
