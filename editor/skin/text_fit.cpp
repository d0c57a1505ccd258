/*
 * Compares measured text sizes with the space each kind of control leaves for drawing. A text that
 * exactly reaches the limit still fits, except in a panel.
 */
#include "editor/skin/text_fit.h"

#include "editor/skin/label_layout.h"

namespace {

constexpr int kPanelMargin = 5;
constexpr int kPushedShift = 2;
constexpr int kPushButtonEdge = 2;

}  // namespace

bool LabelTextFits(const PixelRect& item, TextExtent oneLine, TextExtent wrapped) {
  const PixelRect box = PlaceLabelText(item, oneLine.width, oneLine.height);
  // Two tall lines can start above the item, so the top is checked as well as the bottom.
  return wrapped.width <= box.Width() && box.top >= item.top &&
         box.top + wrapped.height <= item.bottom;
}

bool ButtonCaptionFits(const PixelRect& item, TextExtent wrapped) {
  return wrapped.width <= item.Width() - kPushedShift &&
         wrapped.height <= item.Height() - kPushedShift;
}

bool PanelTextFits(int fullWidth, TextExtent shown) {
  // Strict like the test in FitPanelRect: at full width 200, 194 fits and 195 does not.
  return shown.width < fullWidth - kPanelMargin;
}

bool StaticTextFits(const PixelRect& client, TextExtent wrapped) {
  return wrapped.width <= client.Width() && wrapped.height <= client.Height();
}

bool PushButtonTextFits(const PixelRect& client, TextExtent oneLine) {
  return oneLine.width <= client.Width() - 2 * kPushButtonEdge && oneLine.height <= client.Height();
}
