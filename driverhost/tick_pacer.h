// Deadlines of the 1 ms playback tick. The ticks keep to a 1 ms grid, so a wake-up that comes a
// little late costs no tick and the rate stays 1000 a second. A tick a whole period or more late
// is a stall: like the platform's timer, it runs once and the grid slips to a period after it,
// rather than running the missed ticks back to back. A tick that passed keys moves the grid to its
// own time as well, so the next pass n ticks on comes at least n periods later: a chord is held
// for its eight ticks and a gap lasts its three in real time, however late the ticks woke. The
// engine counts ticks, not time, so its timeline in ticks stays as it was.
#pragma once

#include <cstdint>

class TickPacer {
 public:
  static constexpr std::int64_t kPeriodUs = 1000;

  // The first tick is due one period after `nowUs`.
  void Start(std::int64_t nowUs) { next_ = nowUs + kPeriodUs; }
  // True when a tick is due at `nowUs`; the caller runs it at once. Otherwise false and `*waitUs`
  // is the time left until the deadline.
  bool Due(std::int64_t nowUs, std::int64_t* waitUs);
  // The tick just made due passed keys.
  void KeysPassed() { next_ = lastTickUs_ + kPeriodUs; }
  std::uint64_t stalls() const { return stalls_; }

 private:
  std::int64_t next_ = 0;
  std::int64_t lastTickUs_ = 0;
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
