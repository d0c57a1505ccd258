#include "driver/derive_buttons.h"

std::uint32_t DeriveButtonsHalf(std::uint32_t count3, std::uint32_t centre3) {
  const std::uint32_t band = centre3 * 50 / 100;
  if (count3 < band) {
    return 0x10;
  }
  if (count3 > centre3 + band) {
    return 0x20;
  }
  return 0;
}

namespace {

// Low bit below a quarter of the centre, else high bit above one and a quarter times it.
std::uint32_t QuarterRule(std::uint32_t count, std::uint32_t centre, std::uint32_t lowBit,
                          std::uint32_t highBit) {
  const std::uint32_t band = centre * 25 / 100;
  if (count < band) {
    return lowBit;
  }
  if (count > centre + band) {
    return highBit;
  }
  return 0;
}

}  // namespace

std::uint32_t DeriveButtonsQuarter(std::uint32_t count2, std::uint32_t centre2,
                                   std::uint32_t count3, std::uint32_t centre3) {
  return QuarterRule(count2, centre2, 0x10, 0x80) | QuarterRule(count3, centre3, 0x20, 0x40);
}
