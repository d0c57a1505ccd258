// The log of forced key passes that a control client drains (link kind 0x101): a bounded ring of
// whole entries, oldest first. It holds each pass as the driver forced it, whatever the keyboard
// input took of it: the driver's own timeline, the same on every desktop and beside the
// simulator's; the host's sending again of a refused key-up is not a pass and is not logged. When
// it is full, a new pass overwrites the oldest one, so a client that drains late still sees the
// latest passes; `dropped()` counts what was lost that way.
#pragma once

#include <cstdint>

#include "common/driver_link_protocol.h"

class ForcedKeyLog {
 public:
  // One response of the largest size the link allows holds the whole ring.
  static constexpr std::uint32_t kCapacity = kLinkMaxBuffer / sizeof(ForcedKeyEntry);

  // Logs up to 8 bytes of one pass; a pass of 0 bytes is not logged.
  void Add(std::uint32_t tick, const std::uint8_t* codes, std::uint32_t count);
  // Moves the oldest whole entries that fit in `outSize` bytes to `out` (little-endian words) and
  // returns the bytes written.
  std::uint32_t Take(std::uint8_t* out, std::uint32_t outSize);

  std::uint32_t size() const { return size_; }
  std::uint32_t dropped() const { return dropped_; }

 private:
  ForcedKeyEntry entries_[kCapacity] = {};
  std::uint32_t first_ = 0;  // index of the oldest entry
  std::uint32_t size_ = 0;
  std::uint32_t dropped_ = 0;
};
