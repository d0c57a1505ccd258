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
};

inline constexpr std::uint32_t kOwedRetryMs = 50;

// `playing`: a record is queued or playing and the driver's tick is scheduled. `keysOwed`: the
// input refused a key-up that has not gone in since.
TickNeed DecideTickNeed(bool playing, bool keysOwed);
