/*
 * Alternates between seeking a device and reading it; `found_` carries that state from each `Look`
 * to the `NextWait` after it.
 */
#include "driverhost/joystick_reader.h"

bool JoystickReader::Look(JoystickDevice& device, ControllerState* update) {
  if (!found_) {
    if (!device.Find()) {
      return false;  // still none: what the other sources set stays
    }
    found_ = true;
    signals_ = device.SignalsChanges();
  }
  JoystickReading reading{};
  if (!device.Read(&reading)) {
    // `signals_` may go stale here: it is read only while `found_` is set, and the next successful
    // find renews it.
    found_ = false;  // looked for again, every kLookMs
    return source_.Next(nullptr, update);
  }
  return source_.Next(&reading, update);
}

JoystickReader::Wait JoystickReader::NextWait() const {
  if (!found_) {
    return {kLookMs, false};
  }
  return signals_ ? Wait{kSignalledLookMs, true} : Wait{kPollMs, false};
}

bool JoystickReader::Reconfigure(const InputSet& inputs, bool chosen, ControllerState* update,
                                 const InputDescriptor& shift) {
  source_.SetInputs(inputs, chosen, shift);
  found_ = false;
  return source_.Next(nullptr, update);
}
