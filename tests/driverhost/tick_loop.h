// The tick thread's loop (driverhost/win32/tick_thread.cpp) run by hand on the test's clock: ticks
// on the pacer's grid while ticks are needed, sleeps through what SleepIfIdle allows, waking
// `sleepLateUs` after the sleep's end, and lets go of the ticks that passed as the thread does.
// The host's clock (`nowMs`) follows the loop's.
#pragma once

#include <algorithm>
#include <cstdint>

#include "driverhost/driver_host.h"
#include "driverhost/tick_pacer.h"

class TickLoop {
 public:
  TickLoop(DriverHost& host, std::uint32_t& nowMs, std::int64_t sleepLateUs)
      : host_(host), nowMs_(nowMs), lateUs_(sleepLateUs), nowUs_(std::int64_t{nowMs} * 1000) {}

  // One turn: a sleep through a wait or a tick. False when the host would sleep until woken.
  bool Turn() {
    bool owed = false;
    std::uint32_t waitUs = 0;
    if (host_.SleepIfIdle(&owed, &waitUs)) {
      ticking_ = false;
      if (waitUs == 0) {
        return false;
      }
      ticking_ = true;
      Advance(std::int64_t{waitUs} + lateUs_);
      ++sleeps_;
      host_.SkipWaitTicks(pacer_.SkipPassed(nowUs_));
      return true;
    }
    pacer_.SetPeriodUs(std::int64_t{host_.tickPeriodMs()} * 1000);
    if (!ticking_) {
      const std::int64_t period = pacer_.periodUs();
      pacer_.Start(std::max(nowUs_, pacer_.lastTickUs() + period) - period);
      ticking_ = true;
    }
    std::int64_t waitUs64 = 0;
    while (!pacer_.Due(nowUs_, host_.NextTickMayPassKeys(), &waitUs64)) {
      Advance(waitUs64);
    }
    if (host_.Tick()) {
      pacer_.KeysPassed(nowUs_);
    }
    ++ran_;
    return true;
  }
  // Turns until the host would sleep until woken, or at most `limit` turns.
  void RunIdle(std::uint32_t limit) {
    for (std::uint32_t i = 0; i < limit && Turn(); ++i) {
    }
  }
  // Turns until the clock reaches `untilUs`, the host would sleep until woken or `limit` turns.
  void RunUntil(std::int64_t untilUs, std::uint32_t limit) {
    for (std::uint32_t i = 0; i < limit && nowUs_ < untilUs && Turn(); ++i) {
    }
  }

  std::uint32_t ran() const { return ran_; }
  std::uint32_t sleeps() const { return sleeps_; }
  std::int64_t nowUs() const { return nowUs_; }
  const std::int64_t* clockUs() const { return &nowUs_; }

 private:
  void Advance(std::int64_t us) {
    nowUs_ += us;
    nowMs_ = static_cast<std::uint32_t>(nowUs_ / 1000);
  }

  DriverHost& host_;
  std::uint32_t& nowMs_;
  std::int64_t lateUs_;
  std::int64_t nowUs_;
  TickPacer pacer_;
  bool ticking_ = false;
  std::uint32_t ran_ = 0;
  std::uint32_t sleeps_ = 0;
};
