#include "driverhost/tick_need.h"

TickNeed DecideTickNeed(bool playing, bool keysOwed, std::uint32_t waitTicks,
                        std::uint32_t periodMs, std::uint32_t earlyUs) {
  if (playing) {
    // Owed key-ups go again at the ledger's pace, which counts ticks.
    return !keysOwed && WaitSleepUs(waitTicks, periodMs, earlyUs) != 0 ? TickNeed::kWait
                                                                       : TickNeed::kEveryTick;
  }
  return keysOwed ? TickNeed::kRetryOwed : TickNeed::kNone;
}

std::uint32_t WaitSleepUs(std::uint32_t waitTicks, std::uint32_t periodMs, std::uint32_t earlyUs) {
  const std::uint64_t periodUs = std::uint64_t{periodMs == 0 ? 1 : periodMs} * 1000;
  const std::uint64_t us = std::uint64_t{waitTicks} * periodUs;
  // Less than a period of sleep beyond the early wake is not worth leaving the grid for.
  if (us <= earlyUs + periodUs) {
    return 0;
  }
  const std::uint64_t sleep = us - earlyUs;
  return sleep < 0xFFFFFFFFu ? static_cast<std::uint32_t>(sleep) : 0xFFFFFFFFu;
}
