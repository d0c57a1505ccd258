// Deadlines of the playback tick. The ticks keep to a grid of one period (1 ms unless the table's
// game reads the keys slower): a wake-up that comes late runs the ticks it missed at once, so the
// rate stays one a period. A wake-up that comes ten periods or more late is a stall: like the
// platform's timer, it runs one tick and the grid slips to a period after it, rather than running
// a stall's worth of ticks back to back.
// Catching up never hurries a key pass: a tick that may pass keys waits until it is as many
// periods after the last pass as it is ticks after it (and the grid moves with it), so a chord is
// held for its eight ticks and a gap lasts its three in real time, however late the ticks woke
// (shortened at most by the lateness of an ordinary hand-over, below).
// The distance counts from the last pass's own grid point when its keys were in within
// kLongHandOverUs (or a period, if shorter) after it, so the ordinary time a hand-over takes (a
// SendInput call: 0.1 to 0.25 ms under Wine, 0.6 with a low-level hook in the session) and the
// wake-up's own lateness do not add up along a macro. A hand-over that ended later than that was
// held up (the input lock, a system busy with hooks): the distance counts from when its keys were
// in, so it does not shorten the stretch after it.
// The engine counts ticks, not time, so its timeline in ticks stays as it was.
#pragma once

#include <algorithm>
#include <cstdint>

class TickPacer {
 public:
  static constexpr std::int64_t kStandardPeriodUs = 1000;
  // Behind the grid by this many periods, the missed ticks are dropped instead of caught up.
  static constexpr std::int64_t kStallPeriods = 10;
  // A pass whose keys were in later than this after its grid point (or a period, if shorter) had
  // a long hand-over. Ordinary ones end well within it; beyond a period one has pushed the next
  // tick off the grid.
  static constexpr std::int64_t kLongHandOverUs = 1000;

  std::int64_t periodUs() const { return periodUs_; }
  // A new period: the next deadline is a new period after the last tick (or the start).
  void SetPeriodUs(std::int64_t periodUs);

  // The first tick is due one period after `nowUs`.
  void Start(std::int64_t nowUs);
  // True when the next tick is due at `nowUs`; the caller runs it at once. `mayPassKeys`: that
  // tick runs the engine's timeout, so it may pass keys. Otherwise false and `*waitUs` is the
  // time left until the deadline.
  bool Due(std::int64_t nowUs, bool mayPassKeys, std::int64_t* waitUs);
  // The tick just made due passed keys, whose hand-over ended at `doneUs`.
  void KeysPassed(std::int64_t doneUs);
  // After a sleep through ticks that had nothing to do: lets go of the grid's points that passed
  // by `nowUs` but the last, which is then due at once, and returns how many went. The grid stays
  // where the ticks kept it, and the ticks let go count as ticks, so a pass after them is as far
  // from the last one as if they had run.
  std::uint32_t SkipPassed(std::int64_t nowUs);
  std::uint64_t stalls() const { return stalls_; }
  // When the tick last made due ran, and its grid point (where a stall slipped the grid to, after
  // one).
  std::int64_t lastTickUs() const { return lastTickUs_; }
  std::int64_t lastDueUs() const { return lastDueUs_; }

 private:
  std::int64_t periodUs_ = kStandardPeriodUs;
  std::int64_t next_ = 0;        // the grid's next point
  std::int64_t lastTickUs_ = 0;  // when the tick last made due ran
  std::int64_t lastDueUs_ = 0;   // its grid point
  std::uint64_t ticks_ = 0;      // ticks made due since Start
  std::uint64_t passTick_ = 0;   // the last of them that passed keys (counted from 1), or 0
  std::int64_t passUs_ = 0;      // where the distance to the next pass counts from
  std::uint64_t stalls_ = 0;
};

// How long before a deadline a sleep that tends to overshoot should end, so that the last stretch
// can be waited out precisely (by yielding): the overshoot that nine sleeps in ten stay under,
// learned from each sleep, plus a little. A quantile rather than a mean, so that the odd sleep
// that ends milliseconds late does not make every later wait yield for longer.
class WakeMargin {
 public:
  static constexpr std::int64_t kMinUs = 20;
  static constexpr std::int64_t kMaxUs = 600;
  static constexpr std::int64_t kStartUs = 150;

  std::int64_t us() const { return std::clamp(overshoot_ + kMinUs, kMinUs, kMaxUs); }
  // A sleep meant to end at `targetUs` ended at `wokeUs`.
  void Learn(std::int64_t targetUs, std::int64_t wokeUs);

 private:
  std::int64_t overshoot_ = kStartUs - kMinUs;  // the estimate of the 90th percentile
};
