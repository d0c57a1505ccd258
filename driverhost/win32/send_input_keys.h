// Forced keys into the real keyboard input: one SendInput call per pass.
#pragma once

#include "driverhost/host_platform.h"

class SendInputKeys final : public KeyOutput {
 public:
  void Send(const ForcedKeyEvent* events, std::uint32_t count) override;
};
