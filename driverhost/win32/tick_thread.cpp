#include "driverhost/win32/tick_thread.h"

#include <mmsystem.h>

#include <cstdio>

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

bool TickThread::Start(DriverHost* host, std::uint32_t recordTicks) {
  if (thread_.joinable() || host == nullptr) {
    return false;
  }
  host_ = host;
  QueryPerformanceFrequency(&frequency_);
  tickTimes_.clear();
  tickTimes_.reserve(recordTicks);
  stop_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  stopping_ = 0;
  // Wine serves waits on timer objects through its server, rounded up to whole milliseconds, so
  // every tick would come late; a non-alertable delay there is a sleep of microsecond precision.
  const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  if (ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr) {
    delay_ = reinterpret_cast<DelayFunction>(
        reinterpret_cast<void*>(GetProcAddress(ntdll, "NtDelayExecution")));
  }
  if (delay_ != nullptr) {
    timer_ = Timer::kThreadDelay;
    thread_ = std::thread([this] { Run(); });
    return true;
  }
  wake_ = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                 TIMER_ALL_ACCESS);
  if (wake_ != nullptr) {
    timer_ = Timer::kHighResolution;
  } else {
    // Older systems: a periodic 1 ms multimedia timer sets an event, the deadlines decide.
    timeBeginPeriod(1);
    wake_ = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    multimediaTimer_ =
        timeSetEvent(1, 0, reinterpret_cast<LPTIMECALLBACK>(wake_), 0,
                     TIME_PERIODIC | TIME_CALLBACK_EVENT_SET | TIME_KILL_SYNCHRONOUS);
    timer_ = Timer::kMultimedia;
  }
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
  if (timer_ == Timer::kMultimedia) {
    if (multimediaTimer_ != 0) {
      timeKillEvent(multimediaTimer_);
    }
    timeEndPeriod(1);
    multimediaTimer_ = 0;
  }
  if (wake_ != nullptr) {
    CloseHandle(wake_);
  }
  CloseHandle(stop_);
  wake_ = stop_ = nullptr;
}

std::int64_t TickThread::NowUs() const {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<std::int64_t>(now.QuadPart / frequency_.QuadPart * 1000000 +
                                   now.QuadPart % frequency_.QuadPart * 1000000 /
                                       frequency_.QuadPart);
}

void TickThread::Run() {
  // The tick stands for a timer interrupt: it goes before the host's other threads.
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
  const HANDLE handles[2] = {stop_, wake_};
  pacer_.Start(NowUs());
  for (;;) {
    std::int64_t waitUs = 0;
    std::int64_t now = NowUs();
    while (pacer_.Due(now, &waitUs)) {
      host_->Tick();
      if (tickTimes_.size() < tickTimes_.capacity()) {
        tickTimes_.push_back(now);
      }
      now = NowUs();
    }
    if (timer_ == Timer::kThreadDelay) {
      if (stopping_ != 0) {
        break;
      }
      LARGE_INTEGER interval;
      interval.QuadPart = -waitUs * 10;  // relative, in 100 ns units
      delay_(FALSE, &interval);
      continue;
    }
    DWORD timeoutMs = INFINITE;
    if (timer_ == Timer::kHighResolution) {
      LARGE_INTEGER due;
      due.QuadPart = -waitUs * 10;  // relative, in 100 ns units
      if (!SetWaitableTimer(wake_, &due, 0, nullptr, nullptr, FALSE)) {
        timeoutMs = 1;
      }
    } else {
      timeoutMs = 2;  // the periodic event comes every millisecond; this only guards a lost one
    }
    if (WaitForMultipleObjects(2, handles, FALSE, timeoutMs) == WAIT_OBJECT_0) {
      break;
    }
  }
}

bool TickThread::WriteTickLog(const char* path) const {
  std::FILE* file = std::fopen(path, "w");
  if (file == nullptr) {
    return false;
  }
  for (std::int64_t t : tickTimes_) {
    std::fprintf(file, "%lld\n", static_cast<long long>(t));
  }
  return std::fclose(file) == 0;
}
