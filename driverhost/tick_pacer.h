// Deadlines of the 1 ms playback tick. Like the platform's timer, a late tick runs once and the
// next one is due a whole period after it: the grid slips rather than running the missed ticks
// back to back, so every chord is held for its ticks in real time. The engine counts ticks, not
// time, so the timeline in ticks stays as it was; a tick a whole period or more late is a stall.
#pragma once

#include <cstdint>

class TickPacer {
 public:
  static constexpr std::int64_t kPeriodUs = 1000;

  // The first tick is due one period after `nowUs`.
  void Start(std::int64_t nowUs) { next_ = nowUs + kPeriodUs; }
  // True when a tick is due at `nowUs`: the next one is then due one period after `nowUs`.
  // Otherwise false and `*waitUs` is the time left until the deadline.
  bool Due(std::int64_t nowUs, std::int64_t* waitUs);
  std::uint64_t stalls() const { return stalls_; }

 private:
  std::int64_t next_ = 0;
  std::uint64_t stalls_ = 0;
};

// How long before a deadline a sleep that tends to overshoot should end, so that the last stretch
// can be waited out precisely (by yielding): the sleeps' recent overshoot, with room for its
// spread, learned from each sleep.
class WakeMargin {
 public:
  static constexpr std::int64_t kMinUs = 20;
  static constexpr std::int64_t kMaxUs = 600;
  static constexpr std::int64_t kStartUs = 150;

  std::int64_t us() const { return margin_; }
  // A sleep meant to end at `targetUs` ended at `wokeUs`.
  void Learn(std::int64_t targetUs, std::int64_t wokeUs);

 private:
  std::int64_t margin_ = kStartUs;
  std::int64_t mean16_ = 0;       // mean overshoot, times 16
  std::int64_t deviation16_ = 0;  // mean absolute deviation from it, times 16
};
