/*
 * Playback outranks owed key-ups, since its ticks retry them too.
 */
#include "driverhost/tick_need.h"

TickNeed DecideTickNeed(bool playing, bool keysOwed) {
  if (playing) {
    return TickNeed::kEveryTick;
  }
  return keysOwed ? TickNeed::kRetryOwed : TickNeed::kNone;
}
