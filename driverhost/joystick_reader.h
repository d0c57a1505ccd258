// How the host reads a real joystick: a look for one every 2 s while none answers (so that an
// idle host without one costs next to nothing); while one answers, a read at each change the
// device signals where it signals them, else every 2 ms, so that a press reaches the host within
// that. Each read goes through the joystick source, which decides what the host takes.
#pragma once

#include <cstdint>

#include "driverhost/joystick_axes.h"
#include "driverhost/joystick_source.h"

// A joystick device as the reader uses it.
class JoystickDevice {
 public:
  // Looks for the joystick, called while none answers: true when one does, ready to be read.
  virtual bool Find() = 0;
  // The joystick's reading now; false when it did not answer.
  virtual bool Read(JoystickReading* reading) = 0;
  // True when the device found signals each change of its state itself.
  virtual bool SignalsChanges() = 0;

 protected:
  ~JoystickDevice() = default;
};

class JoystickReader {
 public:
  static constexpr std::uint32_t kLookMs = 2000;  // while none answers
  static constexpr std::uint32_t kPollMs = 2;     // while one answers and signals nothing
  // While one signals its changes, a look this often still notices that it stopped answering
  // where it does not signal that.
  static constexpr std::uint32_t kSignalledLookMs = 2000;

  // One look, when the wait NextWait asked for has ended (its time out, or the device's signal).
  // True with the host's new controller state in `*update` when the host must take one.
  bool Look(JoystickDevice& device, ControllerState* update);

  struct Wait {
    std::uint32_t ms;
    bool untilSignal;  // the device's signal ends the wait early
  };
  Wait NextWait() const;

  // The user's setting changed: the inputs are taken from now on, and the device is looked for
  // anew (it may be another). A button held now is released first: true with the state that does
  // so in `*update`.
  bool Reconfigure(const InputSet& inputs, bool chosen, ControllerState* update,
                   const InputDescriptor& shift = {});
  JoystickSource::Status status() const { return source_.status(); }

 private:
  JoystickSource source_;
  bool found_ = false;
  bool signals_ = false;
};
