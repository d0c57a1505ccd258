#include "driverhost/win32/tick_thread.h"

#include <mmsystem.h>

#include <algorithm>
#include <cstdio>

#include "driverhost/win32/high_resolution_timer.h"

namespace {

bool UnderWine() {
  const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

}  // namespace

bool TickThread::Start(DriverHost* host, TickTimer timer, std::uint32_t recordTicks) {
  if (thread_.joinable() || host == nullptr) {
    return false;
  }
  host_ = host;
  QueryPerformanceFrequency(&frequency_);
  tickTimes_.clear();
  // Every page of the log touched now: filled as ticks come, it would grow the working set by
  // 16 bytes a tick up to its end (what a soak reads as a leak) and fault pages in on the tick.
  tickTimes_.resize(recordTicks);
  tickTimes_.clear();
  stop_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  work_ = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  retry_ = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  stopping_ = 0;
  delay_ = reinterpret_cast<DelayFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtDelayExecution")));
  if (timer == TickTimer::kDefault) {
    // Under Wine the plain delay, which its server does not see: measured against the others
    // (tools/measure_ticks.sh --timers) it costs the least CPU, here and in the Wine server, for
    // a spread no wider than a bare Sleep(1) loop's; the timer objects go through the server and
    // yielding spends more than it gains. Elsewhere the high-resolution waitable timer, the
    // system's own precise one-shot timer.
    timer = UnderWine() ? TickTimer::kDelay : TickTimer::kWaitable;
  }
  if ((timer == TickTimer::kDelay || timer == TickTimer::kYield) && delay_ == nullptr) {
    timer = TickTimer::kWaitable;
  }
  if (timer == TickTimer::kWaitable) {
    wake_ = CreateHighResolutionTimer();
    if (wake_ == nullptr) {
      timer = TickTimer::kMultimedia;  // older systems
    }
  }
  if (timer == TickTimer::kMultimedia) {
    // A periodic 1 ms multimedia timer sets an event, the deadlines decide.
    timeBeginPeriod(1);
    wake_ = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    multimediaTimer_ =
        timeSetEvent(1, 0, reinterpret_cast<LPTIMECALLBACK>(wake_), 0,
                     TIME_PERIODIC | TIME_CALLBACK_EVENT_SET | TIME_KILL_SYNCHRONOUS);
  }
  timer_ = timer;
  // A sleep through a wait wakes shortly before the wait's end only at a precise timer: on Windows
  // a wait function's timeout keeps the system timer's resolution, so a timer object of its own;
  // Wine's timeouts are as precise as its timers and cost a call to its server less.
  SleepTimer sleepTimer = SleepTimer::kServerTimeout;
  if (!UnderWine()) {
    sleepTimer_ = CreateHighResolutionTimer();
    sleepTimer = sleepTimer_ != nullptr ? SleepTimer::kHighResolution : SleepTimer::kWaitTimeout;
  }
  host_->SetSleepTimer(sleepTimer);
  host_->SetTickWake(this);
  thread_ = std::thread([this] { Run(); });
  return true;
}

void TickThread::Stop() {
  if (!thread_.joinable()) {
    return;
  }
  InterlockedExchange(&stopping_, 1);
  SetEvent(stop_);
  thread_.join();
  host_->SetTickWake(nullptr);
  if (timer_ == TickTimer::kMultimedia) {
    if (multimediaTimer_ != 0) {
      timeKillEvent(multimediaTimer_);
    }
    timeEndPeriod(1);
    multimediaTimer_ = 0;
  }
  if (wake_ != nullptr) {
    CloseHandle(wake_);
  }
  if (sleepTimer_ != nullptr) {
    CloseHandle(sleepTimer_);
  }
  sleepTimer_ = nullptr;
  CloseHandle(retry_);
  CloseHandle(work_);
  CloseHandle(stop_);
  wake_ = work_ = retry_ = stop_ = nullptr;
}

void TickThread::Wake() {
  SetEvent(work_);
}

void TickThread::RetryOwedNow() {
  if (retry_ != nullptr) {
    SetEvent(retry_);
  }
}

std::int64_t TickThread::NowUs() const {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<std::int64_t>(now.QuadPart / frequency_.QuadPart * 1000000 +
                                   now.QuadPart % frequency_.QuadPart * 1000000 /
                                       frequency_.QuadPart);
}

void TickThread::Delay(std::int64_t us) {
  // Wine serves this without its server, as a sleep of microsecond precision.
  LARGE_INTEGER interval;
  interval.QuadPart = -us * 10;  // relative, in 100 ns units
  delay_(FALSE, &interval);
}

bool TickThread::WaitForDeadline() {
  const HANDLE handles[2] = {stop_, wake_};
  for (;;) {
    std::int64_t waitUs = 0;
    const std::int64_t now = NowUs();
    if (pacer_.Due(now, host_->NextTickMayPassKeys(), &waitUs)) {
      return true;
    }
    if (stopping_ != 0) {
      return false;
    }
    switch (timer_) {
      case TickTimer::kDefault:
      case TickTimer::kDelay:
        // Waiting for passes precisely (yielding before them) gained 1% of the rate for more than
        // twice the CPU: measured, tools/measure_ticks.sh.
        Delay(waitUs);
        break;
      case TickTimer::kYield:
        // Sleep until shortly before the deadline, then give the core away until it comes.
        if (waitUs > margin_.us()) {
          const std::int64_t target = now + waitUs - margin_.us();
          Delay(waitUs - margin_.us());
          margin_.Learn(target, NowUs());
        } else {
          SwitchToThread();
        }
        break;
      case TickTimer::kWaitable: {
        LARGE_INTEGER due;
        due.QuadPart = -waitUs * 10;  // relative, in 100 ns units
        const DWORD timeoutMs =
            SetWaitableTimer(wake_, &due, 0, nullptr, nullptr, FALSE) ? INFINITE : 1;
        if (WaitForMultipleObjects(2, handles, FALSE, timeoutMs) == WAIT_OBJECT_0) {
          return false;
        }
        break;
      }
      case TickTimer::kMultimedia:
        // The periodic event comes every millisecond; the timeout only guards a lost one.
        if (WaitForMultipleObjects(2, handles, FALSE, 2) == WAIT_OBJECT_0) {
          return false;
        }
        break;
    }
  }
}

bool TickThread::SleepThroughWait(std::uint32_t waitUs) {
  // The timer is armed anew for each sleep (which also clears a firing the last sleep did not
  // wait for); a woken sleep leaves it armed, harmlessly.
  LARGE_INTEGER due;
  due.QuadPart = -std::int64_t{waitUs} * 10;  // relative, in 100 ns units
  if (!SetWaitableTimer(sleepTimer_, &due, 0, nullptr, nullptr, FALSE)) {
    // From now on the sleeps end at a timeout, waking as early as one needs.
    CloseHandle(sleepTimer_);
    sleepTimer_ = nullptr;
    host_->SetSleepTimer(SleepTimer::kWaitTimeout);
    return true;
  }
  const HANDLE handles[4] = {stop_, work_, retry_, sleepTimer_};
  const DWORD woke = WaitForMultipleObjects(4, handles, FALSE, INFINITE);
  return woke != WAIT_OBJECT_0 && woke != WAIT_FAILED;
}

void TickThread::Run() {
  // The tick stands for a timer interrupt: it goes before the host's other threads.
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
  const HANDLE handles[3] = {stop_, work_, retry_};
  bool ticking = false;
  for (;;) {
    bool retryOwed = false;
    std::uint32_t waitUs = 0;
    if (host_->SleepIfIdle(&retryOwed, &waitUs)) {
      if (waitUs != 0) {
        // A timed macro that only waits, or a repeat until its next play: no tick until shortly
        // before the next moment. The ticks whose time passed meanwhile are let go but the last,
        // which runs at once, on the grid the ticks kept before the sleep.
        bool goOn = true;
        if (sleepTimer_ != nullptr) {
          goOn = SleepThroughWait(waitUs);
        } else {
          // Rounded down: the early wake covers the rest.
          const DWORD woke = WaitForMultipleObjects(3, handles, FALSE, waitUs / 1000);
          goOn = woke != WAIT_OBJECT_0 && woke != WAIT_FAILED;
        }
        if (!goOn) {
          break;
        }
        pacer_.SetPeriodUs(std::int64_t{host_->tickPeriodMs()} * 1000);
        host_->SkipWaitTicks(pacer_.SkipPassed(NowUs()));
        ticking = true;
        continue;
      }
      // Nothing queued or playing: no tick until a driver entry queues a record. Owed key-ups are
      // retried meanwhile, now and then and when the input may take them again.
      const DWORD woke =
          WaitForMultipleObjects(3, handles, FALSE, retryOwed ? kOwedRetryMs : INFINITE);
      if (woke == WAIT_OBJECT_0 || woke == WAIT_FAILED) {
        break;
      }
      if (woke != WAIT_OBJECT_0 + 1) {
        host_->RetryOwedKeys();
      }
      ticking = false;
      continue;
    }
    // The period of the table in use; a new one counts from the last tick.
    pacer_.SetPeriodUs(std::int64_t{host_->tickPeriodMs()} * 1000);
    bool afterSleep = false;
    if (!ticking) {
      // The sleep ended because a record was queued, and the tick that takes it up forces its
      // first key-down: that tick runs at once, yet not sooner than a period after the last tick,
      // so a record queued behind one that just ended still starts a tick after its last key-up.
      const std::int64_t period = pacer_.periodUs();
      pacer_.Start(std::max(NowUs(), pacer_.lastTickUs() + period) - period);
      ticking = afterSleep = true;
    }
    if (!WaitForDeadline()) {
      break;
    }
    if (host_->Tick()) {
      pacer_.KeysPassed(NowUs());
    }
    if (tickTimes_.size() < tickTimes_.capacity()) {
      tickTimes_.push_back({pacer_.lastTickUs(), afterSleep});
    }
  }
}

bool TickThread::WriteTickLog(const char* path) const {
  std::FILE* file = std::fopen(path, "w");
  if (file == nullptr) {
    return false;
  }
  for (const TickTime& t : tickTimes_) {
    std::fprintf(file, t.afterSleep ? "%lld w\n" : "%lld\n", static_cast<long long>(t.us));
  }
  std::fprintf(file, "stalls %llu\n", static_cast<unsigned long long>(pacer_.stalls()));
  return std::fclose(file) == 0;
}
