#include "editor/skin/dpi_scale.h"

#include <cstdlib>

namespace {

// floor(numerator / denominator + 1/2) for a positive denominator, also for negative numerators.
long long RoundHalfUp(long long numerator, long long denominator) {
  long long twice = 2 * numerator + denominator;
  long long divisor = 2 * denominator;
  long long quotient = twice / divisor;
  if (twice % divisor != 0 && twice < 0) {
    --quotient;
  }
  return quotient;
}

// The template font's base units at 96 dpi: a unit is a quarter of the width and an eighth of the
// height.
constexpr long long kBaseUnitX = 6;
constexpr long long kBaseUnitY = 13;

}  // namespace

int TemplateUnitsToPixelsX(int units, int dpi) {
  return static_cast<int>(RoundHalfUp(kBaseUnitX * units * dpi, 4LL * kDesignDpi));
}

int TemplateUnitsToPixelsY(int units, int dpi) {
  return static_cast<int>(RoundHalfUp(kBaseUnitY * units * dpi, 8LL * kDesignDpi));
}

PixelRect TemplateRectToPixels(const TemplateRect& rect, int dpi) {
  return {TemplateUnitsToPixelsX(rect.x, dpi), TemplateUnitsToPixelsY(rect.y, dpi),
          TemplateUnitsToPixelsX(rect.x + rect.cx, dpi),
          TemplateUnitsToPixelsY(rect.y + rect.cy, dpi)};
}

int ScaleDesignPixels(int pixels, int dpi) {
  const int scaled =
      static_cast<int>(RoundHalfUp(static_cast<long long>(pixels) * dpi, kDesignDpi));
  return pixels > 0 && scaled < 1 ? 1 : scaled;
}

int ScaleFontPixels(int pixels, int dpi) {
  const long long scaled = static_cast<long long>(pixels) * dpi / kDesignDpi;
  return pixels > 0 && scaled < 1 ? 1 : static_cast<int>(scaled);
}

int ChoosePictureSet(int dpi) {
  if (dpi <= 0) {
    return 0;
  }
  // Compare ratios without division: the distance of set s from the display is
  // max(a, b) / min(a, b) with a = percent * 96, b = dpi * 100.
  int best = 0;
  long long bestHigh = 0;
  long long bestLow = 1;
  for (int set = 0; set < kPictureSetCount; ++set) {
    const long long a = static_cast<long long>(kPictureSetPercent[set]) * kDesignDpi;
    const long long b = static_cast<long long>(dpi) * 100;
    const long long high = a > b ? a : b;
    const long long low = a > b ? b : a;
    // high / low <= bestHigh / bestLow, ties going to the later (larger) set.
    if (set == 0 || high * bestLow <= bestHigh * low) {
      best = set;
      bestHigh = high;
      bestLow = low;
    }
  }
  return best;
}

std::uint16_t ScaledPictureId(std::uint16_t bitmapId, int dpi) {
  return static_cast<std::uint16_t>(bitmapId + ChoosePictureSet(dpi) * kPictureSetIdStep);
}
