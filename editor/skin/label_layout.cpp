#include "editor/skin/label_layout.h"

PixelRect PlaceLabelText(const PixelRect& item, int textWidth, int textHeight) {
  const int h = item.Height();
  const int w = item.Width();
  PixelRect box = item;
  // In a 40-pixel item, 16-pixel text starts 12 down as one line, 4 down as two.
  box.top += textWidth < w - 10 ? h / 2 - textHeight / 2 : h / 2 - textHeight;
  box.left += 5;
  box.right -= 5;
  return box;
}

PixelRect LabelTextRoom(int style, const PixelRect& item) {
  if (style != 1) {
    return item;
  }
  constexpr int kPictureRows = 54;
  constexpr int kBandEnd = 12;
  constexpr int kFootEdge = 49;
  const int h = item.Height();
  // Rounded inwards: the text never touches either.
  return {item.left, item.top + (h * kBandEnd + kPictureRows - 1) / kPictureRows, item.right,
          item.top + h * kFootEdge / kPictureRows};
}

int CaptionTopOffset(int itemHeight, int textHeight) {
  return textHeight < itemHeight ? (itemHeight - textHeight) / 2 : 0;
}

bool HeadingLineFits(const PixelRect& item, int lineWidth) {
  return lineWidth <= item.Width() - item.Height();
}
