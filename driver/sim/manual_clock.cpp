/*
 * Holds one-shot timeouts and runs them when a tick is fired by hand. A routine that wants to run
 * again must call Schedule again, because each tick empties the list. Mask and Restore hand the
 * earlier flag through the caller, so masked sections can nest.
 */
#include "driver/sim/manual_clock.h"

std::uint32_t ManualClock::Schedule(TickRoutine routine, void* context) {
  if (refuseSchedule_ || routine == nullptr) {
    return 0;
  }
  const std::uint32_t handle = nextHandle_++;
  // After handle 0xFFFFFFFF the counter wraps to 0, which would read as a refusal, so it moves on
  // to 1.
  if (nextHandle_ == 0) {
    nextHandle_ = 1;
  }
  timeouts_.push_back({handle, routine, context});
  return handle;
}

void ManualClock::Cancel(std::uint32_t handle) {
  for (auto it = timeouts_.begin(); it != timeouts_.end(); ++it) {
    if (it->handle == handle) {
      timeouts_.erase(it);
      return;
    }
  }
}

bool ManualClock::FireTick() {
  if (masked_) {
    ++refused_;
    return false;
  }
  if (inTick_) {
    return false;
  }
  ++tick_;
  ms_ += msPerTick_;
  inTick_ = true;
  // Timeouts scheduled from inside this tick are due at the next one.
  std::vector<Timeout> due;
  // A routine may call Schedule without disturbing the loop below. Cancel, called from a routine,
  // searches only the new list.
  due.swap(timeouts_);
  for (const Timeout& timeout : due) {
    timeout.routine(timeout.context);
  }
  inTick_ = false;
  return true;
}

std::uint32_t ManualClock::FireTicks(std::uint32_t count) {
  std::uint32_t ran = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    ran += FireTick() ? 1 : 0;
  }
  return ran;
}

std::uint32_t ManualClock::Mask() {
  const std::uint32_t previous = masked_ ? 1 : 0;
  masked_ = true;
  return previous;
}

void ManualClock::Restore(std::uint32_t previous) {
  masked_ = previous != 0;
}
