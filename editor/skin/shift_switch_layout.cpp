#include "editor/skin/shift_switch_layout.h"

#include "editor/skin/dpi_scale.h"

ShiftSwitchParts LayOutShiftSwitch(const PixelRect& box, bool on, bool pushed, int dpi) {
  const int margin = ScaleDesignPixels(3, dpi);
  // The track takes most of the box's height, an even number of pixels so that the knob sits in
  // its middle exactly; twice as long as high.
  int height = box.Height() - 2 * margin;
  height -= height % 2;
  if (height < 2) {
    height = 2;
  }
  const int top = box.top + (box.Height() - height) / 2;
  ShiftSwitchParts parts{};
  parts.track = {box.left + margin, top, box.left + margin + 2 * height, top + height};
  const int inset = height >= 8 ? ScaleDesignPixels(2, dpi) : 1;
  const int knob = height - 2 * inset;
  int left = on ? parts.track.right - inset - knob : parts.track.left + inset;
  if (pushed) {
    left += on ? -1 : 1;
  }
  parts.knob = {left, top + inset, left + knob, top + inset + knob};
  parts.text = {parts.track.right + margin, box.top, box.right - margin, box.bottom};
  if (parts.text.right < parts.text.left) {
    parts.text.right = parts.text.left;
  }
  return parts;
}
