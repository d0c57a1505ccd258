// The "Shifted" switch's parts inside its box, drawn as shapes at the display's scale (no picture
// is stretched, so it stays sharp at every scale): a track with a knob at its left end while off
// and its right end while on, then the text.
#pragma once

#include "editor/skin/skin_geometry.h"

struct ShiftSwitchParts {
  PixelRect track;  // its ends round: the corner diameter is its height
  PixelRect knob;   // a circle inside the track
  PixelRect text;   // the rest of the box, left-aligned, centred up and down
};

// `pushed` moves the knob a pixel toward its other end, as a press gives way.
ShiftSwitchParts LayOutShiftSwitch(const PixelRect& box, bool on, bool pushed, int dpi);
