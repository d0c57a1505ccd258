// Maps a real joystick's reading onto the game port's controller state: each axis position within
// its range becomes a one-shot length in port reads around a centre, so that the driver's counts,
// its captured centres and the derived buttons behave as with an analog controller.
#pragma once

#include <cstdint>

#include "common/controller_reading.h"
#include "common/driver_link_protocol.h"

// The one-shot length of an axis at rest; the full range spans 0 to twice this.
inline constexpr std::uint32_t kCentreReads = 1000;

struct JoystickReading {
  std::uint32_t axes;  // axes the joystick has (X, Y, Z, R in that order); the others rest
  std::uint32_t position[4];
  std::uint32_t minimum[4];
  std::uint32_t maximum[4];
  std::uint32_t buttons;     // bit i = button i+1 down
  ControllerReading inputs;  // every input, for a mapping the user chose
};

// Length in reads of one axis: `minimum` gives 0, the middle kCentreReads, `maximum` twice that.
// A position outside the range counts as its nearer end; an empty or reversed range rests.
std::uint32_t AxisReads(std::uint32_t position, std::uint32_t minimum, std::uint32_t maximum);

// A pad's own buttons 5 and 6 (the controller derives its buttons 5 and 6 from axis 3).
inline constexpr std::uint32_t kPadButton5 = 0x10;
inline constexpr std::uint32_t kPadButton6 = 0x20;

// X, Y, Z and R drive port axes 0 to 3; buttons 1 to 4 the four button lines. While a pad's
// button 5 or 6 alone is down, axis 3 sits at the end of its range where the driver's two-axis
// poll reads that button (low for 5, high for 6); both down, or neither, leave axis 3 as the pad
// reports it. Further buttons do nothing.
ControllerState ControllerFromJoystick(const JoystickReading& reading);

// The same with the six buttons already mapped (`word`, bit i = programmable button i+1 down):
// buttons 1 to 4 drive the button lines and 5 and 6 axis 3 as above. While neither or both of 5
// and 6 are down, axis 3 follows the pad's own (`axis3AsReported`, as before inputs could be
// chosen) or rests.
ControllerState ControllerFromWord(const JoystickReading& reading, std::uint32_t word,
                                   bool axis3AsReported);

// An XInput pad as a joystick: its left stick drives port axes 0 and 1, the other two rest.
JoystickReading JoystickFromPad(const PadState& pad);
