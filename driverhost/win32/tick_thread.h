// The playback tick (1 ms, or the period the table's game asks for) on a thread of its own. While
// the playback engine is idle the thread sleeps on an event that the host sets when a driver entry
// queues a record; then it ticks on deadlines (TickPacer) until the engine is idle again. Key-ups
// the input refused and still owed it retries while it sleeps: every kOwedRetryMs and whenever
// RetryOwedNow says the input may take them (driverhost/tick_need.h). Through a timed macro's wait,
// or a repeat's interval, it sleeps at a high-resolution timer until shortly before the next
// moment, then ticks on the grid it kept. What wakes it for each tick is one of the timers below
// (TickTimer), the default chosen by measuring them (tools/measure_ticks.sh --timers).
#pragma once

#include <windows.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "driverhost/driver_host.h"
#include "driverhost/host_options.h"
#include "driverhost/tick_pacer.h"

class TickThread final : private TickWake {
 public:
  ~TickThread() { Stop(); }
  // Starts ticking `host` with `timer`. With `recordTicks`, keeps the time of up to that many
  // ticks.
  bool Start(DriverHost* host, TickTimer timer, std::uint32_t recordTicks);
  void Stop();
  // The input may take keys again (the session was unlocked, another window came to the front):
  // owed key-ups are retried at once. Any thread.
  void RetryOwedNow();
  TickTimer timer() const { return timer_; }
  // Writes the recorded tick times, one a line: tick n (from 1) on line n, in microseconds of the
  // performance counter, so other processes' times compare with them; a tick that came after the
  // thread slept is marked " w". Then a line "stalls N". Call after Stop.
  bool WriteTickLog(const char* path) const;

 private:
  void Wake() override;
  void Run();
  // Waits until the next tick is due: false when the thread is to stop.
  bool WaitForDeadline();
  // Sleeps `waitUs` at the sleep timer, or until woken: false when the thread is to stop.
  bool SleepThroughWait(std::uint32_t waitUs);
  void Delay(std::int64_t us);
  std::int64_t NowUs() const;

  DriverHost* host_ = nullptr;
  TickTimer timer_ = TickTimer::kDefault;
  HANDLE stop_ = nullptr;
  HANDLE work_ = nullptr;        // set by the host when the idle engine gets a record
  HANDLE retry_ = nullptr;       // set when owed key-ups may be taken now
  HANDLE wake_ = nullptr;        // the waitable timer, or the multimedia timer's event
  HANDLE sleepTimer_ = nullptr;  // ends a sleep through a wait: high-resolution where it can be
  UINT multimediaTimer_ = 0;
  using DelayFunction = LONG(WINAPI*)(BOOLEAN alertable, const LARGE_INTEGER* interval);
  DelayFunction delay_ = nullptr;
  volatile LONG stopping_ = 0;
  LARGE_INTEGER frequency_{};
  TickPacer pacer_;
  WakeMargin margin_;
  struct TickTime {
    std::int64_t us;
    bool afterSleep;
  };
  std::vector<TickTime> tickTimes_;
  std::thread thread_;
};
