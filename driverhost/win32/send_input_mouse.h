// Timed macros' mouse actions into the real mouse input: one SendInput call per action, beside the
// keys' (driverhost/win32/send_input_keys.h); says how many events it took.
#pragma once

#include "driverhost/mouse_ledger.h"

class SendInputMouse final : public MouseOutput {
 public:
  std::uint32_t Send(const ForcedMouseEvent* events, std::uint32_t count) override;
};
