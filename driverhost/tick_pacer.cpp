#include "driverhost/tick_pacer.h"

#include <algorithm>

bool TickPacer::Due(std::int64_t nowUs, std::int64_t* waitUs) {
  if (nowUs < next_) {
    *waitUs = next_ - nowUs;
    return false;
  }
  if (nowUs - next_ >= kPeriodUs) {
    ++stalls_;
    next_ = nowUs + kPeriodUs;
  } else {
    next_ += kPeriodUs;
  }
  lastTickUs_ = nowUs;
  *waitUs = 0;
  return true;
}

void WakeMargin::Learn(std::int64_t targetUs, std::int64_t wokeUs) {
  // Moving means over about the last sixteen sleeps, kept times 16 for precision.
  const std::int64_t over = wokeUs - targetUs;
  mean16_ += over - mean16_ / 16;
  const std::int64_t mean = mean16_ / 16;
  const std::int64_t off = over > mean ? over - mean : mean - over;
  deviation16_ += off - deviation16_ / 16;
  margin_ = std::clamp(mean + 2 * (deviation16_ / 16) + kMinUs, kMinUs, kMaxUs);
}
