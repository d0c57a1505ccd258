// One reading of a game controller, the same for every kind the programs read (DirectInput,
// XInput, the multimedia joystick functions), so that one mapping turns any of them into the six
// programmable buttons.
#pragma once

#include <cstdint>

inline constexpr std::uint32_t kReadingButtons = 128;
inline constexpr std::uint32_t kReadingAxes = 6;      // X, Y, Z, Rx, Ry, Rz
inline constexpr std::uint32_t kReadingTriggers = 2;  // left, right
inline constexpr std::int32_t kAxisMin = -32768;
inline constexpr std::int32_t kAxisMax = 32767;

// D-pad directions, one bit each; a diagonal sets two.
inline constexpr std::uint8_t kDpadUp = 0x1;
inline constexpr std::uint8_t kDpadRight = 0x2;
inline constexpr std::uint8_t kDpadDown = 0x4;
inline constexpr std::uint8_t kDpadLeft = 0x8;

struct ControllerReading {
  std::uint32_t buttons[kReadingButtons / 32];  // bit i of word w: button 32w+i+1 down
  std::int32_t axis[kReadingAxes];         // kAxisMin (left, up) to kAxisMax; 0 at rest or absent
  std::uint8_t trigger[kReadingTriggers];  // 0 to 255; 0 where the controller has none apart
  std::uint8_t dpad;                       // kDpad* bits
  std::uint8_t reserved;
};

inline bool ReadingButtonDown(const ControllerReading& reading, std::uint32_t index) {
  return index < kReadingButtons && ((reading.buttons[index / 32] >> (index % 32)) & 1u) != 0;
}
inline void SetReadingButton(ControllerReading* reading, std::uint32_t index) {
  if (index < kReadingButtons) {
    reading->buttons[index / 32] |= 1u << (index % 32);
  }
}

// A point-of-view hat in hundredths of a degree clockwise from up (36000 or more: centred) as
// d-pad bits: each of the eight positions presses the one or two directions within 45 degrees.
std::uint8_t DpadFromPov(std::uint32_t pov);

// An axis reported on [minimum, maximum] on the reading's scale; an empty range rests at 0.
std::int32_t AxisFromRange(std::uint32_t position, std::uint32_t minimum, std::uint32_t maximum);

// An XInput pad's state (the fields of its gamepad record).
struct PadState {
  std::uint16_t buttons;
  std::uint8_t leftTrigger;
  std::uint8_t rightTrigger;
  std::int16_t thumbLX;
  std::int16_t thumbLY;
  std::int16_t thumbRX;
  std::int16_t thumbRY;
};

// XInput's button bits.
inline constexpr std::uint16_t kPadDpadUp = 0x0001;
inline constexpr std::uint16_t kPadDpadDown = 0x0002;
inline constexpr std::uint16_t kPadDpadLeft = 0x0004;
inline constexpr std::uint16_t kPadDpadRight = 0x0008;
inline constexpr std::uint16_t kPadStart = 0x0010;
inline constexpr std::uint16_t kPadBack = 0x0020;
inline constexpr std::uint16_t kPadLeftThumb = 0x0040;
inline constexpr std::uint16_t kPadRightThumb = 0x0080;
inline constexpr std::uint16_t kPadLB = 0x0100;
inline constexpr std::uint16_t kPadRB = 0x0200;
inline constexpr std::uint16_t kPadA = 0x1000;
inline constexpr std::uint16_t kPadB = 0x2000;
inline constexpr std::uint16_t kPadX = 0x4000;
inline constexpr std::uint16_t kPadY = 0x8000;

// A pad's state as a reading. Its buttons are numbered as DirectInput numbers the same pad (A, B,
// X, Y, LB, RB, Back, Start, left stick, right stick), so that buttons 1 to 6 are A, B, X, Y, LB
// and RB either way; the sticks are X/Y and Rx/Ry with down positive as DirectInput reports them;
// the triggers are apart.
ControllerReading ReadingFromPad(const PadState& pad);
