// A real joystick as a controller source. While it answers, each change of its reading becomes
// the host's controller state; when it stops answering (unplugged, its driver gone) the port is
// left as a real port with no controller reads: no button down and every axis timing out, so a
// button that was down at the loss does not go on playing its macro at every poll.
#pragma once

#include <cstdint>

#include "common/driver_link_protocol.h"
#include "common/input_mapping.h"
#include "driverhost/joystick_axes.h"

// The one-shot length of an axis with no stick behind it: it never runs out (the port model's
// own value for that).
inline constexpr std::uint32_t kAbsentAxisReads = 0xFFFFFFFFu;

// What port 0x201 reads with nothing plugged in: buttons up, one-shots that never run out.
ControllerState NoControllerState();
bool IsNoControllerState(const ControllerState& state);

class JoystickSource {
 public:
  enum class Status {
    kNone,     // no joystick has answered yet: the other sources own the controller state
    kPresent,  // the joystick answers and drives the controller state
    kLost,     // it answered, then stopped: the port reads as with no controller
  };

  // One look at the joystick: `reading` is null when it did not answer. Returns true with the
  // state the host must take in `*update` when it changes; false when the host keeps its own.
  bool Next(const JoystickReading* reading, ControllerState* update);
  Status status() const { return status_; }

  // The inputs that are the six buttons from the next reading on. With no choice made (`chosen`
  // false) a reading's buttons 1 to 6 are taken as they always were, axis 3 included.
  // `shift` (kNone: none) sets kShiftButtonBit in the state while it is down, chosen or not.
  void SetInputs(const InputSet& inputs, bool chosen, const InputDescriptor& shift = {});

 private:
  Status status_ = Status::kNone;
  InputSet inputs_ = {};
  bool chosen_ = false;
  InputDescriptor shift_{};
  ControllerState last_{};
};

// The controller window's status line for the host's state and the joystick's status.
const char* ControllerStatusText(const ControllerState& state, JoystickSource::Status joystick);
