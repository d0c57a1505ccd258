// The controller the user chose (or, with no choice, the first one) as the reader's device: found
// among DirectInput's game controllers and the XInput pads at each look, then read through the
// one it is. An XInput slot is read only while it is the one read, or at a look: a read of an
// empty slot is slow, and looks come every 2 s.
#pragma once

#include <cstdint>

#include "common/controller_list.h"
#include "driverhost/joystick_reader.h"

class DirectInputPort {
 public:
  // The attached game controllers now; at most `capacity`.
  virtual std::uint32_t List(DirectInputEntry* out, std::uint32_t capacity) = 0;
  // Opens entry `index` of the last List for reading.
  virtual bool Open(std::uint32_t index) = 0;
  virtual bool Read(JoystickReading* reading) = 0;
  virtual bool SignalsChanges() = 0;
  virtual void Close() = 0;

 protected:
  ~DirectInputPort() = default;
};

class XInputPort {
 public:
  // False when no pad is connected in `slot` (or XInput is not there).
  virtual bool ReadPad(std::uint32_t slot, PadState* pad) = 0;

 protected:
  ~XInputPort() = default;
};

class ChosenController final : public JoystickDevice {
 public:
  // Either may be null: that kind is not looked at.
  ChosenController(DirectInputPort* directInput, XInputPort* xinput)
      : directInput_(directInput), xinput_(xinput) {}

  // Takes effect at the next Find; the one open now is closed.
  void Choose(const ControllerChoice& choice);

  bool Find() override;
  bool Read(JoystickReading* reading) override;
  bool SignalsChanges() override;
  // Which kind is read now (kFirst: none).
  ControllerKind reading() const { return open_.kind; }

 private:
  void Close();

  DirectInputPort* directInput_;
  XInputPort* xinput_;
  ControllerChoice choice_{};
  ControllerTarget open_{ControllerKind::kFirst, 0, 0};
};
