#include "driverhost/tick_pacer.h"

bool TickPacer::Due(std::int64_t nowUs, std::int64_t* waitUs) {
  if (nowUs < next_) {
    *waitUs = next_ - nowUs;
    return false;
  }
  const std::int64_t lagTicks = (nowUs - next_) / kPeriodUs;
  if (lagTicks > kMaxLagTicks) {
    skipped_ += static_cast<std::uint64_t>(lagTicks);
    next_ += lagTicks * kPeriodUs;
  }
  next_ += kPeriodUs;
  *waitUs = 0;
  return true;
}
