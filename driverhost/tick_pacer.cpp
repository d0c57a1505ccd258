#include "driverhost/tick_pacer.h"

#include <algorithm>

void TickPacer::Start(std::int64_t nowUs) {
  next_ = nowUs + periodUs_;
  ticks_ = 0;
  passTick_ = 0;
}

bool TickPacer::Due(std::int64_t nowUs, bool mayPassKeys, std::int64_t* waitUs) {
  if (mayPassKeys && passTick_ != 0) {
    // The grid follows a pass that has to wait for its distance from the last one, so the ticks
    // after it are not counted as behind.
    const auto sincePass = static_cast<std::int64_t>(ticks_ + 1 - passTick_);
    next_ = std::max(next_, passUs_ + sincePass * periodUs_);
  }
  if (nowUs < next_) {
    *waitUs = next_ - nowUs;
    return false;
  }
  if (nowUs - next_ >= kStallPeriods * periodUs_) {
    ++stalls_;
    lastDueUs_ = nowUs;
    next_ = nowUs + periodUs_;
  } else {
    lastDueUs_ = next_;
    next_ += periodUs_;
  }
  lastTickUs_ = nowUs;
  ++ticks_;
  *waitUs = 0;
  return true;
}

void TickPacer::SetPeriodUs(std::int64_t periodUs) {
  if (periodUs == periodUs_ || periodUs <= 0) {
    return;
  }
  next_ += periodUs - periodUs_;
  periodUs_ = periodUs;
}

void TickPacer::KeysPassed(std::int64_t doneUs) {
  passTick_ = ticks_;
  const std::int64_t ordinaryUs = std::min(periodUs_, kLongHandOverUs);
  passUs_ = doneUs - lastDueUs_ <= ordinaryUs ? lastDueUs_ : std::max(doneUs, lastTickUs_);
}

std::uint32_t TickPacer::SkipPassed(std::int64_t nowUs) {
  if (nowUs - next_ < periodUs_) {
    return 0;
  }
  const std::int64_t passed = std::min<std::int64_t>((nowUs - next_) / periodUs_, 0xFFFFFFFF);
  next_ += passed * periodUs_;
  ticks_ += static_cast<std::uint64_t>(passed);
  return static_cast<std::uint32_t>(passed);
}

void WakeMargin::Learn(std::int64_t targetUs, std::int64_t wokeUs) {
  // Stepping up nine times as far as down settles where one sleep in ten overshoots more.
  constexpr std::int64_t kUpUs = 9;
  constexpr std::int64_t kDownUs = 1;
  const std::int64_t over = wokeUs - targetUs;
  overshoot_ += over > overshoot_ ? kUpUs : -kDownUs;
  overshoot_ = std::clamp(overshoot_, std::int64_t{0}, kMaxUs);
}
