// The 1 ms playback tick on a thread of its own, paced by deadlines (TickPacer) and woken by the
// best timer the system offers: a high-resolution waitable timer, else the multimedia timer. Under
// Wine, whose server serves timer objects in whole milliseconds, a plain delay of the thread.
#pragma once

#include <windows.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "driverhost/driver_host.h"
#include "driverhost/tick_pacer.h"

class TickThread {
 public:
  enum class Timer { kNone, kHighResolution, kMultimedia, kThreadDelay };

  ~TickThread() { Stop(); }
  // Starts ticking `host`. With `recordTicks`, keeps the time of up to that many ticks.
  bool Start(DriverHost* host, std::uint32_t recordTicks);
  void Stop();
  Timer timer() const { return timer_; }
  // Writes the recorded tick times, one a line: tick n (from 1) on line n, in microseconds of the
  // performance counter, so other processes' times compare with them. Call after Stop.
  bool WriteTickLog(const char* path) const;

 private:
  void Run();
  std::int64_t NowUs() const;

  DriverHost* host_ = nullptr;
  Timer timer_ = Timer::kNone;
  HANDLE stop_ = nullptr;
  HANDLE wake_ = nullptr;  // the waitable timer, or the multimedia timer's event
  UINT multimediaTimer_ = 0;
  using DelayFunction = LONG(WINAPI*)(BOOLEAN alertable, const LARGE_INTEGER* interval);
  DelayFunction delay_ = nullptr;
  volatile LONG stopping_ = 0;
  LARGE_INTEGER frequency_{};
  TickPacer pacer_;
  std::vector<std::int64_t> tickTimes_;
  std::thread thread_;
};
