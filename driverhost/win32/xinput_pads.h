// The XInput pads for the host's chosen controller, through the library loaded at start.
#pragma once

#include "common/win32/xinput_library.h"
#include "driverhost/chosen_controller.h"

class XInputPads final : public XInputPort {
 public:
  bool Load() { return library_.Load(); }
  bool ReadPad(std::uint32_t slot, PadState* pad) override { return library_.GetState(slot, pad); }

 private:
  XInputLibrary library_;
};
