// Records every forced key pass with the tick it was forced in.
#pragma once

#include <cstdint>
#include <vector>

#include "common/driver_link_protocol.h"
#include "driver/platform.h"

class ForcedKeyRecorder {
 public:
  // Records up to 8 bytes; returns how many bytes were not taken (as set by SetNotTaken).
  std::uint32_t Record(std::uint32_t tick, const std::uint8_t* codes, std::uint32_t count);
  // Makes every later pass report this many bytes as not taken (a full keyboard buffer).
  void SetNotTaken(std::uint32_t notTaken) { notTaken_ = notTaken; }

  // Records a mouse action; returns 0 (taken) unless SetMouseRefused.
  std::uint32_t RecordMouse(std::uint32_t tick, const MouseAction& action);
  void SetMouseRefused(bool refused) { mouseRefused_ = refused; }

  const std::vector<ForcedKeyEntry>& entries() const { return entries_; }
  struct MouseEntry {
    std::uint32_t tick;
    MouseAction action;
  };
  const std::vector<MouseEntry>& mouse() const { return mouse_; }
  // Every pass and mouse action in the order they came: true for a mouse action.
  const std::vector<bool>& order() const { return order_; }
  void Clear() {
    entries_.clear();
    mouse_.clear();
    order_.clear();
  }

 private:
  std::vector<ForcedKeyEntry> entries_;
  std::vector<MouseEntry> mouse_;
  std::vector<bool> order_;
  bool mouseRefused_ = false;
  std::uint32_t notTaken_ = 0;
};
