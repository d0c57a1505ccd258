// XInput, loaded when first needed, from the system folder alone: XInput 1.4 (Windows 8 and
// later), else 9.1.0. Neither is linked, so a program runs where XInput is missing. Loaded once
// for the process, whichever reader asks first, and kept for its life: XInput reads its pads on a
// thread of its own, which may outlive a FreeLibrary (Wine's does, and then runs into the unloaded
// code).
#pragma once

#include <cstdint>

#include "common/controller_reading.h"

class XInputLibrary {
 public:
  XInputLibrary() = default;
  XInputLibrary(const XInputLibrary&) = delete;
  XInputLibrary& operator=(const XInputLibrary&) = delete;

  // False when neither library is there.
  bool Load();
  // The pad in `slot` (0-3); false when none is connected there.
  bool GetState(std::uint32_t slot, PadState* pad);

 private:
  using GetStateFunction = unsigned long(__stdcall*)(unsigned long, void*);
  GetStateFunction getState_ = nullptr;
};
