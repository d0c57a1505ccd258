/*
 * Logs key passes and mouse actions in separate lists, plus one flag per call so their shared
 * order can be rebuilt.
 */
#include "driver/sim/forced_key_recorder.h"

std::uint32_t ForcedKeyRecorder::Record(std::uint32_t tick, const std::uint8_t* codes,
                                        std::uint32_t count) {
  ForcedKeyEntry entry = {};
  entry.tick = tick;
  entry.count = count < sizeof entry.keys ? count : sizeof entry.keys;
  for (std::uint32_t i = 0; i < entry.count; ++i) {
    entry.keys[i] = codes[i];
  }
  entries_.push_back(entry);
  order_.push_back(false);
  // Capped at the pass's length: with 5 set, a 2-byte pass returns 2, yet stays recorded.
  return notTaken_ < count ? notTaken_ : count;
}

std::uint32_t ForcedKeyRecorder::RecordMouse(std::uint32_t tick, const MouseAction& action) {
  mouse_.push_back({tick, action});
  order_.push_back(true);
  return mouseRefused_ ? 1 : 0;
}
