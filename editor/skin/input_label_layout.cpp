#include "editor/skin/input_label_layout.h"

namespace {

// The frames in the 100 % picture: buttons 1 to 3 on the left, 4 to 6 on the right, from the top.
constexpr PixelRect kFrames[6] = {{0, 81, 81, 102},    {0, 145, 81, 167},    {0, 201, 81, 222},
                                  {264, 81, 354, 102}, {264, 145, 354, 167}, {264, 201, 354, 222}};
// Between a frame and the box under it; the box ends two pixels above the next frame, or at the
// picture's foot.
constexpr int kGap = 2;
constexpr int kBoxBottom[3] = {143, 199, 272};

int Scale(int design, int size, int designSize) {
  return (design * size + designSize / 2) / designSize;
}

}  // namespace

PixelRect ButtonFrameInPicture(int button) {
  return kFrames[(button < 1 || button > 6 ? 1 : button) - 1];
}

InputLabelPlace PlaceInputLabel(int button, int width, int height) {
  const PixelRect frame = ButtonFrameInPicture(button);
  const int row = (button < 1 || button > 6 ? 1 : button - 1) % 3;
  const PixelRect design{frame.left, frame.bottom + kGap, frame.right, kBoxBottom[row]};
  InputLabelPlace place;
  place.box = {Scale(design.left, width, kPictureDesignWidth),
               Scale(design.top, height, kPictureDesignHeight),
               Scale(design.right, width, kPictureDesignWidth),
               Scale(design.bottom, height, kPictureDesignHeight)};
  place.alignRight = button >= 1 && button <= 3;
  return place;
}
