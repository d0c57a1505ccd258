// A manual clock for the playback tick and the interrupt flag. Timeouts run only when a test fires
// a tick, one tick at a time; a tick is refused while interrupts are masked or while a tick runs.
#pragma once

#include <cstdint>
#include <vector>

#include "driver/platform.h"

class ManualClock {
 public:
  // Handle of the new timeout (never 0), or 0 while refusing.
  std::uint32_t Schedule(TickRoutine routine, void* context);
  void Cancel(std::uint32_t handle);
  void SetRefuseSchedule(bool refuse) { refuseSchedule_ = refuse; }

  // Advances one tick and runs the timeouts scheduled before it. Returns false, and runs nothing,
  // while interrupts are masked or from inside a running tick.
  bool FireTick();
  // Fires `count` ticks; returns how many ran.
  std::uint32_t FireTicks(std::uint32_t count);

  std::uint32_t Mask();
  void Restore(std::uint32_t previous);
  bool masked() const { return masked_; }

  // The time the platform reports: each tick that runs moves it on by msPerTick (1 unless set),
  // and a test may move it on by itself between ticks.
  std::uint32_t milliseconds() const { return ms_; }
  void AdvanceMilliseconds(std::uint32_t ms) { ms_ += ms; }
  void SetMillisecondsPerTick(std::uint32_t ms) { msPerTick_ = ms; }

  std::uint32_t tick() const { return tick_; }             // ticks fired so far
  std::uint32_t refusedFires() const { return refused_; }  // fires refused while masked
  std::uint32_t scheduledCount() const { return static_cast<std::uint32_t>(timeouts_.size()); }
  bool inTick() const { return inTick_; }

 private:
  struct Timeout {
    std::uint32_t handle;
    TickRoutine routine;
    void* context;
  };
  std::vector<Timeout> timeouts_;
  std::uint32_t nextHandle_ = 1;
  std::uint32_t tick_ = 0;
  std::uint32_t ms_ = 0;
  std::uint32_t msPerTick_ = 1;
  std::uint32_t refused_ = 0;
  bool refuseSchedule_ = false;
  bool masked_ = false;
  bool inTick_ = false;
};
