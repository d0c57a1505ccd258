/*
 * Turns joystick readings into controller states, handing one out only when it differs from the
 * last. `status_` and `last_` carry that memory between calls, and a loss is reported once.
 */
#include "driverhost/joystick_source.h"

ControllerState NoControllerState() {
  ControllerState state{};
  for (std::uint32_t& reads : state.axisReads) {
    reads = kAbsentAxisReads;
  }
  return state;
}

bool IsNoControllerState(const ControllerState& state) {
  if (state.buttons != 0) {
    return false;
  }
  for (const std::uint32_t reads : state.axisReads) {
    if (reads != kAbsentAxisReads) {
      return false;
    }
  }
  return true;
}

bool JoystickSource::Next(const JoystickReading* reading, ControllerState* update) {
  if (reading == nullptr) {
    if (status_ != Status::kPresent) {
      // Without this, each failed look would overwrite a state set by another source.
      return false;  // never there, or already taken off the port
    }
    status_ = Status::kLost;
    last_ = NoControllerState();
    *update = last_;
    return true;
  }
  ControllerState state =
      chosen_ ? ControllerFromWord(*reading, MapInputs(reading->inputs, inputs_), false)
              : ControllerFromJoystick(*reading);
  // Merged before the comparison, so that pressing the shift input alone counts as a change.
  state.buttons |= MapShift(reading->inputs, shift_);
  // The status test lets a first reading through even when it equals `last_`: four axes at their
  // minimum give 0 reads each, just like the zeroed initial state.
  const bool changed =
      status_ != Status::kPresent || state.buttons != last_.buttons ||
      state.axisReads[0] != last_.axisReads[0] || state.axisReads[1] != last_.axisReads[1] ||
      state.axisReads[2] != last_.axisReads[2] || state.axisReads[3] != last_.axisReads[3];
  status_ = Status::kPresent;
  if (!changed) {
    return false;  // a resting stick leaves what the other sources set
  }
  // This is what the joystick last gave, not what the host has now.
  last_ = state;
  *update = state;
  return true;
}

void JoystickSource::SetInputs(const InputSet& inputs, bool chosen, const InputDescriptor& shift) {
  shift_ = shift;
  for (std::uint32_t i = 0; i < kProgrammableButtons; ++i) {
    inputs_[i] = inputs[i];
  }
  chosen_ = chosen;
}

// The state is judged before the status: after a loss, a state set from elsewhere reads as the
// window's or the pipe's.
const char* ControllerStatusText(const ControllerState& state, JoystickSource::Status joystick) {
  if (IsNoControllerState(state)) {
    return joystick == JoystickSource::Status::kLost
               ? "Joystick 1 stopped answering: no controller on the port"
               : "No controller on the port: every axis times out";
  }
  return joystick == JoystickSource::Status::kPresent ? "Controller: joystick 1"
                                                      : "Controller: this window or the pipe";
}
