// The controller picture's input names under the button frames, and the controller list's entry
// width for its texts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "editor/skin/entry_width.h"
#include "editor/skin/input_label_layout.h"

namespace {

bool Overlap(const PixelRect& a, const PixelRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(InputLabelLayout, EachNameSitsUnderItsFrameOnTheSideOfItsNumberAndTouchesNoFrame) {
  for (const int percent : {100, 125, 150, 200}) {
    const int width = 354 * percent / 100;
    const int height = 276 * percent / 100;
    for (int button = 1; button <= 6; ++button) {
      const std::string what = std::to_string(percent) + "% button " + std::to_string(button);
      const InputLabelPlace place = PlaceInputLabel(button, width, height);
      const PixelRect frame = ButtonFrameInPicture(button);
      // Under its own frame, as wide, in the picture.
      EXPECT_GE(place.box.top, frame.bottom * height / 276) << what;
      const int left = frame.left * width / 354;
      const int right = frame.right * width / 354;
      EXPECT_LE(std::abs(place.box.left - left), 1) << what;
      EXPECT_LE(std::abs(place.box.right - right), 1) << what;
      EXPECT_LE(place.box.right, width) << what;
      EXPECT_LE(place.box.bottom, height) << what;
      // Two lines of the panels' font (14 pixels at 100 %) fit.
      EXPECT_GE(place.box.Height(), 2 * 14 * percent / 100) << what;
      EXPECT_EQ(place.alignRight, button <= 3) << what;
      for (int other = 1; other <= 6; ++other) {
        const PixelRect f = ButtonFrameInPicture(other);
        const PixelRect scaled{f.left * width / 354, f.top * height / 276,
                               (f.right * width + 353) / 354, (f.bottom * height + 275) / 276};
        EXPECT_FALSE(Overlap(place.box, scaled)) << what << " frame " << other;
        if (other != button) {
          EXPECT_FALSE(Overlap(place.box, PlaceInputLabel(other, width, height).box))
              << what << " name " << other;
        }
      }
    }
  }
}

TEST(EntryWidth, TheNarrowestWidthAtWhichEveryTextTakesTwoLines) {
  // A text of `pixels` wide broken into lines of `width`.
  auto lines = [](int pixels) {
    return [pixels](int width) { return width <= 0 ? 99 : (pixels + width - 1) / width; };
  };
  struct Case {
    const char* what;
    int longest;  // the widest text, one line
    int chosen;
  };
  // The system's 75, a list of 160, a margin of 12: label widths 63, 68 and 148.
  for (const Case& c : std::vector<Case>{{"short texts keep the system's width", 120, 75},
                                         {"a longer one: half the list", 130, 80},
                                         {"an unplugged choice's: the whole list", 250, 160},
                                         {"too long even so: the whole list", 900, 160}}) {
    EXPECT_EQ(ChooseEntryWidth(75, 160, 12, lines(c.longest)), c.chosen) << c.what;
  }
  // A list narrower than the system's width, or half of it narrower: never below the system's.
  EXPECT_EQ(ChooseEntryWidth(75, 120, 12, lines(130)), 120);
  EXPECT_EQ(ChooseEntryWidth(150, 140, 12, lines(500)), 150);
}

}  // namespace
