// Plain pixel rectangles for the layout rules; same field order as the platform's RECT.
#pragma once

struct PixelRect {
  int left;
  int top;
  int right;
  int bottom;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const PixelRect&) const = default;
};
