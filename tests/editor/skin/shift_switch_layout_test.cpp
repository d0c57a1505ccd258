#include "editor/skin/shift_switch_layout.h"

#include <gtest/gtest.h>

#include "editor/skin/dpi_scale.h"

namespace {

bool Inside(const PixelRect& inner, const PixelRect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

TEST(ShiftSwitchLayout, AtEveryScaleTheKnobSitsInTheTrackAtItsEndAndTheTextBesideIt) {
  // The template's box (76 x 12 units) at the four picture scales and one between.
  for (int dpi : {96, 120, 144, 168, 192}) {
    SCOPED_TRACE(dpi);
    const PixelRect box = TemplateRectToPixels({168, 24, 76, 12}, dpi);
    const ShiftSwitchParts off = LayOutShiftSwitch(box, false, false, dpi);
    const ShiftSwitchParts on = LayOutShiftSwitch(box, true, false, dpi);
    for (const ShiftSwitchParts* p : {&off, &on}) {
      EXPECT_TRUE(Inside(p->track, box));
      EXPECT_TRUE(Inside(p->knob, p->track));
      EXPECT_TRUE(Inside(p->text, box));
      EXPECT_EQ(p->track.Height() % 2, 0);
      EXPECT_EQ(p->track.Width(), 2 * p->track.Height());
      EXPECT_EQ(p->knob.Width(), p->knob.Height()) << "a circle";
      // Centred up and down in the track.
      EXPECT_EQ(p->knob.top - p->track.top, p->track.bottom - p->knob.bottom);
      EXPECT_GE(p->text.left, p->track.right);
      // Most of the box is left for the text at every scale.
      EXPECT_GE(p->text.Width() * 10, box.Width() * 6);
    }
    // Off at the left end, on at the right, the same distance from each.
    EXPECT_EQ(off.knob.left - off.track.left, on.track.right - on.knob.right);
    EXPECT_GT(on.knob.left, off.knob.right - off.knob.Width() / 2);
    // The parts grow with the scale: the knob is no smaller than at 96 dpi times the scale less
    // a rounding pixel or two.
    const ShiftSwitchParts design =
        LayOutShiftSwitch(TemplateRectToPixels({168, 24, 76, 12}, 96), false, false, 96);
    EXPECT_GE(off.knob.Height(), design.knob.Height() * dpi / 96 - 3);
  }
}

TEST(ShiftSwitchLayout, APressMovesTheKnobTowardItsOtherEndAndATinyBoxStaysWhole) {
  const PixelRect box{0, 0, 120, 20};
  const ShiftSwitchParts off = LayOutShiftSwitch(box, false, false, 96);
  const ShiftSwitchParts offPushed = LayOutShiftSwitch(box, false, true, 96);
  const ShiftSwitchParts on = LayOutShiftSwitch(box, true, false, 96);
  const ShiftSwitchParts onPushed = LayOutShiftSwitch(box, true, true, 96);
  EXPECT_EQ(offPushed.knob.left, off.knob.left + 1);
  EXPECT_EQ(onPushed.knob.left, on.knob.left - 1);
  const PixelRect tiny{10, 10, 14, 13};
  const ShiftSwitchParts small = LayOutShiftSwitch(tiny, true, false, 96);
  EXPECT_GE(small.track.Height(), 2);
  EXPECT_GE(small.knob.Width(), 0);
  EXPECT_GE(small.text.Width(), 0);
}

}  // namespace
