#include "driverhost/tick_need.h"

TickNeed DecideTickNeed(bool playing, bool keysOwed, std::uint32_t waitTicks,
                        std::uint32_t periodMs) {
  if (playing) {
    // Owed key-ups go again at the ledger's pace, which counts ticks.
    return !keysOwed && WaitSleepMs(waitTicks, periodMs) != 0 ? TickNeed::kWait
                                                              : TickNeed::kEveryTick;
  }
  return keysOwed ? TickNeed::kRetryOwed : TickNeed::kNone;
}

std::uint32_t WaitSleepMs(std::uint32_t waitTicks, std::uint32_t periodMs) {
  const std::uint64_t ms = std::uint64_t{waitTicks} * (periodMs == 0 ? 1 : periodMs);
  // Less than a period of sleep beyond the early wake is not worth leaving the grid for.
  if (ms <= kWaitWakeEarlyMs + periodMs) {
    return 0;
  }
  return static_cast<std::uint32_t>(ms - kWaitWakeEarlyMs);
}

std::uint32_t TicksToSkip(std::int64_t elapsedUs, std::int64_t periodUs) {
  if (periodUs <= 0 || elapsedUs < 2 * periodUs) {
    return 0;
  }
  return static_cast<std::uint32_t>(elapsedUs / periodUs - 1);
}
