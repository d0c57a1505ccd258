// Where the controller picture names the input of each programmable button: under the button's
// frame, as wide, down to the next frame, on the side whose line leads to the button's number (a
// left frame's right end, a right frame's left end). A name that does not show whole there in the
// panels' font gets a smaller one, down to kSmallestInputLabelHeight.
#pragma once

#include "editor/skin/skin_geometry.h"

// The picture as it is drawn at 100 %; at another size everything scales with it.
inline constexpr int kPictureDesignWidth = 354;
inline constexpr int kPictureDesignHeight = 276;
inline constexpr int kSmallestInputLabelHeight = 11;  // at 96 dpi, scaled as the fonts are

// The frame the picture draws for programmable button `button` (1 to 6), in the picture's pixels
// at its design size.
PixelRect ButtonFrameInPicture(int button);

struct InputLabelPlace {
  PixelRect box;    // in the picture's client pixels
  bool alignRight;  // the text hugs the box's right edge (buttons 1 to 3)
};
// The box of button `button` (1 to 6) in a picture drawn `width` x `height` pixels.
InputLabelPlace PlaceInputLabel(int button, int width, int height);
