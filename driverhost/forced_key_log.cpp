#include "driverhost/forced_key_log.h"

namespace {

void PutWord(std::uint32_t value, std::uint8_t* p) {
  for (int i = 0; i < 4; ++i) {
    p[i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

}  // namespace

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
    PutWord(entry.tick, out + written);
    PutWord(entry.count, out + written + 4);
    for (std::uint32_t i = 0; i < sizeof entry.keys; ++i) {
      out[written + 8 + i] = entry.keys[i];
    }
    written += sizeof(ForcedKeyEntry);
    first_ = (first_ + 1) % kCapacity;
    --size_;
  }
  return written;
}
