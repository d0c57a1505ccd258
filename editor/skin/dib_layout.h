// Reading a packed device-independent bitmap and choosing how to draw it.
#pragma once

#include <cstdint>

#include "editor/skin/skin_geometry.h"

// Colour-table entries of a DIB: biClrUsed when set, else 2, 16 or 256 for 1, 4 or 8 bits per
// pixel, else 0. The result is 16 bits wide, as the palette's entry count is.
std::uint16_t DibColorCount(std::uint16_t bitCount, std::uint32_t clrUsed);

// Byte offset of the pixel bits from the header start: header size + 4 per colour entry.
std::uint32_t DibBitsOffset(std::uint32_t headerSize, std::uint16_t colorCount);

// How one picture is put into a destination rectangle.
struct DibBlitPlan {
  bool direct;          // same size: copy pixels 1:1; otherwise scale
  int sourceX;          // for the 1:1 copy
  int sourceY;          // rows are stored bottom-up: image height - source bottom
  std::uint16_t lines;  // scan lines handed over in the 1:1 copy
};

DibBlitPlan PlanDibBlit(const PixelRect& destination, const PixelRect& source, int imageHeight);
