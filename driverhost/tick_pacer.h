// Deadlines of the 1 ms playback tick. The engine counts ticks, not time, so a tick that comes late
// is followed at once by the ones it delayed; only a backlog longer than kMaxLagTicks (the process
// was stopped, the machine slept) is dropped, rather than played as a burst of keys.
#pragma once

#include <cstdint>

class TickPacer {
 public:
  static constexpr std::int64_t kPeriodUs = 1000;
  static constexpr std::int64_t kMaxLagTicks = 100;

  // The first tick is due one period after `nowUs`.
  void Start(std::int64_t nowUs) { next_ = nowUs + kPeriodUs; }
  // True when a tick is due at `nowUs` (the deadline then moves one period on); otherwise false
  // and `*waitUs` is the time left until the next deadline.
  bool Due(std::int64_t nowUs, std::int64_t* waitUs);
  std::uint64_t skipped() const { return skipped_; }

 private:
  std::int64_t next_ = 0;
  std::uint64_t skipped_ = 0;
};
