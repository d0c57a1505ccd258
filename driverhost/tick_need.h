// Whether the tick thread must run every tick, may sleep and retry owed key-ups now and then, or
// may sleep until a record is queued. Playback needs every tick (owed key-ups then go again at the
// ledger's pace, driverhost/key_ledger.h). Owed key-ups alone do not: the input refuses them while
// a lock screen, a prompt or another user's desktop is in front, which may last all night, so the
// thread sleeps and retries every kOwedRetryMs, and at once when the session is unlocked or
// another window comes to the front.
#pragma once

#include <cstdint>

enum class TickNeed {
  kNone,       // sleep until a record is queued
  kRetryOwed,  // sleep, retrying the owed key-ups every kOwedRetryMs and at an input change
  kEveryTick,  // tick on
  kWait,       // a timed macro waits and nothing else needs a tick: sleep through the wait
};

inline constexpr std::uint32_t kOwedRetryMs = 50;

// `playing`: a record is queued or playing and the driver's tick is scheduled. `keysOwed`: the
// input refused a key-up that has not gone in since.
// `waitTicks`: ticks to come that would only count a timed macro's wait down (the driver's
// IdleTicks); `periodMs` the tick's.
TickNeed DecideTickNeed(bool playing, bool keysOwed, std::uint32_t waitTicks = 0,
                        std::uint32_t periodMs = 1);

// A sleep through a wait ends this long before the macro's next moment, so that a wake-up a
// system timer tick late (15.6 ms on Windows at its default resolution) still comes before it,
// and the ticks run the rest on the grid.
inline constexpr std::uint32_t kWaitWakeEarlyMs = 20;
// How long the tick thread may sleep through `waitTicks` idle ticks; 0 when the wait is too short
// to be worth a sleep.
std::uint32_t WaitSleepMs(std::uint32_t waitTicks, std::uint32_t periodMs);
// Ticks to skip after a sleep of `elapsedUs` since the last tick ran: those whose time has passed
// but one, which runs at once, never before its time.
std::uint32_t TicksToSkip(std::int64_t elapsedUs, std::int64_t periodUs);
