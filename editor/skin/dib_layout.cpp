/*
 * Works out where a packed bitmap's pixels start and how to draw them, by arithmetic alone.
 */
#include "editor/skin/dib_layout.h"

std::uint16_t DibColorCount(std::uint16_t bitCount, std::uint32_t clrUsed) {
  if (clrUsed != 0) {
    return static_cast<std::uint16_t>(clrUsed);
  }
  switch (bitCount) {
    case 1:
      return 2;
    case 4:
      return 16;
    case 8:
      return 256;
    default:
      return 0;
  }
}

std::uint32_t DibBitsOffset(std::uint32_t headerSize, std::uint16_t colorCount) {
  // A 40-byte header with 256 colours puts the pixels at 40 + 1024 = 1064.
  return headerSize + 4u * colorCount;
}

DibBlitPlan PlanDibBlit(const PixelRect& destination, const PixelRect& source, int imageHeight) {
  DibBlitPlan plan{};
  plan.direct = destination.Width() == source.Width() && destination.Height() == source.Height();
  plan.sourceX = source.left;
  // Height 100 with source bottom 30 gives 70, counted from the bottom row.
  plan.sourceY = imageHeight - source.bottom;
  plan.lines = static_cast<std::uint16_t>(imageHeight);
  return plan;
}
