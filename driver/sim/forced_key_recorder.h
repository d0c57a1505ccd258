// Records every forced key pass with the tick it was forced in.
#pragma once

#include <cstdint>
#include <vector>

#include "common/driver_link_protocol.h"

class ForcedKeyRecorder {
 public:
  // Records up to 8 bytes; returns how many bytes were not taken (as set by SetNotTaken).
  std::uint32_t Record(std::uint32_t tick, const std::uint8_t* codes, std::uint32_t count);
  // Makes every later pass report this many bytes as not taken (a full keyboard buffer).
  void SetNotTaken(std::uint32_t notTaken) { notTaken_ = notTaken; }

  const std::vector<ForcedKeyEntry>& entries() const { return entries_; }
  void Clear() { entries_.clear(); }

 private:
  std::vector<ForcedKeyEntry> entries_;
  std::uint32_t notTaken_ = 0;
};
