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

// What ends the tick thread's sleep through a wait, which sets how early it must be set to end.
enum class SleepTimer {
  // A wait function's timeout on Windows: it ends at a tick of the system timer, 15.6 ms apart at
  // the default resolution, which is all Windows 11 grants a process whose windows are all hidden.
  kWaitTimeout,
  // A high-resolution waitable timer (Windows 10 1803 and later): it keeps its time whatever the
  // system timer's resolution, as the tick's own timer does.
  kHighResolution,
  // A wait function's timeout under Wine: its server ends every timeout, and every timer (it takes
  // the high-resolution flag and ignores it), at the first whole millisecond after its time.
  kServerTimeout,
};

// A sleep through a wait ends this long before the macro's next moment, so that a wake-up as late
// as its timer comes late still comes before it, and the ticks run the rest on the grid: a system
// timer tick and some for a timeout on Windows; for the precise ones the millisecond Wine's server
// rounds up to and a millisecond for the thread to run, as a tick's own wake-up may take under
// load.
inline constexpr std::uint32_t kWaitTimeoutWakeEarlyUs = 20000;
inline constexpr std::uint32_t kPreciseWakeEarlyUs = 2000;
constexpr std::uint32_t WaitWakeEarlyUs(SleepTimer timer) {
  return timer == SleepTimer::kWaitTimeout ? kWaitTimeoutWakeEarlyUs : kPreciseWakeEarlyUs;
}

// `playing`: a record is queued or playing and the driver's tick is scheduled. `keysOwed`: the
// input refused a key-up that has not gone in since.
// `waitTicks`: ticks to come that would only count a timed macro's wait down (the driver's
// IdleTicks); `periodMs` the tick's; `earlyUs` how early a sleep through them ends.
TickNeed DecideTickNeed(bool playing, bool keysOwed, std::uint32_t waitTicks = 0,
                        std::uint32_t periodMs = 1,
                        std::uint32_t earlyUs = kWaitTimeoutWakeEarlyUs);

// How long the tick thread may sleep through `waitTicks` idle ticks, in microseconds, ending
// `earlyUs` before them; 0 when the wait is too short to be worth a sleep.
std::uint32_t WaitSleepUs(std::uint32_t waitTicks, std::uint32_t periodMs, std::uint32_t earlyUs);
