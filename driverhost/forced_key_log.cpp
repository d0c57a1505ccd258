/*
 * Keeps a fixed ring of forced passes: Add writes behind the newest entry and Take removes from
 * the oldest end, so both work from the same start index and size.
 */
#include "driverhost/forced_key_log.h"

#include "common/driver_link_request.h"

void ForcedKeyLog::Add(std::uint32_t tick, const std::uint8_t* codes, std::uint32_t count) {
  if (count == 0) {
    return;
  }
  if (count > sizeof(ForcedKeyEntry::keys)) {
    count = sizeof(ForcedKeyEntry::keys);
  }
  if (size_ == kCapacity) {
    first_ = (first_ + 1) % kCapacity;
    --size_;
    ++dropped_;
  }
  ForcedKeyEntry& entry = entries_[(first_ + size_) % kCapacity];
  // Take copies every key byte whatever the count, so a reused slot must not keep bytes of the
  // pass it held before.
  entry = {};
  entry.tick = tick;
  entry.count = count;
  for (std::uint32_t i = 0; i < count; ++i) {
    entry.keys[i] = codes[i];
  }
  ++size_;
}

std::uint32_t ForcedKeyLog::Take(std::uint8_t* out, std::uint32_t outSize) {
  std::uint32_t written = 0;
  while (size_ != 0 && outSize - written >= sizeof(ForcedKeyEntry)) {
    const ForcedKeyEntry& entry = entries_[first_];
    WriteLinkWord(entry.tick, out + written);
    WriteLinkWord(entry.count, out + written + 4);
    for (std::uint32_t i = 0; i < sizeof entry.keys; ++i) {
      out[written + 8 + i] = entry.keys[i];
    }
    written += sizeof(ForcedKeyEntry);
    first_ = (first_ + 1) % kCapacity;
    --size_;
  }
  return written;
}
