// Which input of a controller is each of the six programmable buttons, and the button word a
// reading gives (bit i = programmable button i+1 down).
#pragma once

#include <cstdint>

#include "common/controller_reading.h"

inline constexpr std::uint32_t kProgrammableButtons = 6;

enum class InputKind : std::uint8_t {
  kNone = 0,     // unassigned: never down
  kButton = 1,   // index: button 0-127 (button 1 is 0)
  kTrigger = 2,  // index: 0 left, 1 right; down while past `threshold` (0-254)
  kDpad = 3,     // index: 0 up, 1 right, 2 down, 3 left
  kAxis = 4,     // index: axis 0-5; `direction` 0 toward the minimum, 1 toward the maximum;
                 // down while past `threshold` percent (1-100) of the way from rest to that end
};

// Four bytes, as they are kept in the setting.
struct InputDescriptor {
  std::uint8_t kind;
  std::uint8_t index;
  std::uint8_t direction;
  std::uint8_t threshold;
};
static_assert(sizeof(InputDescriptor) == 4);

using InputSet = InputDescriptor[kProgrammableButtons];

// XInput's own threshold for a trigger press.
inline constexpr std::uint8_t kDefaultTriggerThreshold = 30;
inline constexpr std::uint8_t kDefaultAxisThreshold = 50;

// Buttons 1 to 6: today's six buttons, and A, B, X, Y, LB and RB on a pad read through XInput.
void DefaultInputs(InputSet* inputs);
bool SameInputs(const InputSet& a, const InputSet& b);

// True for a descriptor whose fields are all in range (kNone: all zero).
bool InputValid(const InputDescriptor& input);

bool InputDown(const ControllerReading& reading, const InputDescriptor& input);

// Bit i set while input i is down.
std::uint32_t MapInputs(const ControllerReading& reading, const InputSet& inputs);

// The shift input's bit in the host's controller state, beside the six buttons' bits 0-5: the
// port has no line for it, so it goes to the driver beside the port (driver/shift_state.h).
inline constexpr std::uint32_t kShiftButtonBit = 1u << 6;
// kShiftButtonBit while `shift` is down (never for kNone).
std::uint32_t MapShift(const ControllerReading& reading, const InputDescriptor& shift);

// The input pressed in `now` that was not down in `before`: a button first, then a trigger, a
// d-pad direction, then an axis pushed past the default threshold. False when none is.
bool NewlyPressedInput(const ControllerReading& before, const ControllerReading& now,
                       InputDescriptor* found);
