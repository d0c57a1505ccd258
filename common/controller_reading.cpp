/*
 * Converts raw controller values into the units of a ControllerReading: a hat angle becomes
 * direction bits, an axis position on its own range becomes a signed value, and a whole XInput
 * state becomes a complete reading. The functions keep no state between calls, so their order does
 * not matter.
 */
#include "common/controller_reading.h"

std::uint8_t DpadFromPov(std::uint32_t pov) {
  // Leaving here also keeps the addition below from wrapping for values near the top of 32 bits.
  if (pov >= 36000) {
    return 0;
  }
  // Eight sectors of 45 degrees centred on the eight positions; a hat between two positions
  // counts as the nearer one.
  static constexpr std::uint8_t kSector[8] = {
      kDpadUp,   kDpadUp | kDpadRight,  kDpadRight, kDpadDown | kDpadRight,
      kDpadDown, kDpadDown | kDpadLeft, kDpadLeft,  kDpadUp | kDpadLeft};
  // Adding half a sector before dividing rounds to the nearest position: 4500 gives 6750 / 4500 =
  // 1, up and right. From 33750 on the quotient is 8, which the remainder brings back to up.
  return kSector[((pov + 2250) / 4500) % 8];
}

std::int32_t AxisFromRange(std::uint32_t position, std::uint32_t minimum, std::uint32_t maximum) {
  if (maximum <= minimum) {
    return 0;
  }
  if (position < minimum) {
    position = minimum;
  }
  if (position > maximum) {
    position = maximum;
  }
  // The product below can pass 32 bits, hence the 64-bit types. Half the span is added to round to
  // nearest: on 0 to 255, position 128 gives 32896, less 32768 is 128.
  const std::uint64_t span = static_cast<std::uint64_t>(maximum) - minimum;
  const std::uint64_t offset = position - minimum;
  return static_cast<std::int32_t>((offset * 65535 + span / 2) / span) + kAxisMin;
}

namespace {

std::int32_t Downward(std::int16_t up) {
  // XInput's sticks count up as positive; -(-32768) does not fit, so it becomes the maximum.
  const std::int32_t down = -static_cast<std::int32_t>(up);
  return down > kAxisMax ? kAxisMax : down;
}

}  // namespace

ControllerReading ReadingFromPad(const PadState& pad) {
  // Zeroing leaves axes 2 and 5 at rest, since the triggers go to their own fields.
  ControllerReading reading{};
  static constexpr std::uint16_t kOrder[10] = {kPadA,         kPadB,         kPadX,    kPadY,
                                               kPadLB,        kPadRB,        kPadBack, kPadStart,
                                               kPadLeftThumb, kPadRightThumb};
  for (std::uint32_t i = 0; i < 10; ++i) {
    if ((pad.buttons & kOrder[i]) != 0) {
      SetReadingButton(&reading, i);
    }
  }
  // The two sets of bits differ (right is 0x0008 in the pad, 0x2 in the reading), so directions
  // are translated singly.
  reading.dpad = static_cast<std::uint8_t>(((pad.buttons & kPadDpadUp) != 0 ? kDpadUp : 0) |
                                           ((pad.buttons & kPadDpadRight) != 0 ? kDpadRight : 0) |
                                           ((pad.buttons & kPadDpadDown) != 0 ? kDpadDown : 0) |
                                           ((pad.buttons & kPadDpadLeft) != 0 ? kDpadLeft : 0));
  reading.axis[0] = pad.thumbLX;
  reading.axis[1] = Downward(pad.thumbLY);
  reading.axis[3] = pad.thumbRX;
  reading.axis[4] = Downward(pad.thumbRY);
  reading.trigger[0] = pad.leftTrigger;
  reading.trigger[1] = pad.rightTrigger;
  return reading;
}
