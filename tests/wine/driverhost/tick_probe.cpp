// Drives the driver host for tools/measure_ticks.sh (not a test). Writes what happened to
// "probe.txt" in the run folder; the script reads it with the tick logs.
//
// With no argument: the baseline first (bare_tick_loop.exe for 10 s), then the host with the
// agent, idle for 10 s, 10 s with button 1 held so its macro repeats at every agent poll, 10 s
// held beside two threads that keep both cores busy (every forced pass is logged with its tick),
// then presses of button 1 at random moments, each until its first key-down pass.
// With "timers": the baseline, then for each of the host's timers the host started with it and
// button 1 held for 8 s; the agent runs throughout and supplies each new host.
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "common/names.h"
#include "tests/wine/driverhost/host_link.h"
#include "tests/wine/driverhost/probe_report.h"

using namespace hostlink;

namespace {

bool RunBaseline(Report& report) {
  report.Mark("baseline", "base.txt", "start");
  wt::Process loop = wt::Process::Start("bare_tick_loop.exe", "10 \"" + RunDir() + "\\base.txt\"");
  DWORD exitCode = 1;
  const bool ran = loop.started() && loop.Wait(30000, &exitCode) && exitCode == 0;
  report.Mark("baseline", "base.txt", "end");
  return ran;
}

// Two threads that spin while alive, so that the host competes for both cores.
class CpuHogs {
 public:
  CpuHogs() {
    for (std::thread& t : threads_) {
      t = std::thread([this] {
        volatile unsigned long long n = 0;
        while (!stop_.load(std::memory_order_relaxed)) {
          n = n + 1;
        }
      });
    }
  }
  ~CpuHogs() {
    stop_ = true;
    for (std::thread& t : threads_) {
      t.join();
    }
  }

 private:
  std::atomic<bool> stop_{false};
  std::thread threads_[2];
};

void MeasureTicks(Report& report, const std::string& timerArgument) {
  wt::Process host =
      StartHost("--control" + timerArgument + " --tick-log \"" + RunDir() + "\\ticks.txt\"");
  WT_REQUIRE(host.started());
  wt::Process agent = StartAgent(1500);
  WT_REQUIRE(agent.started());

  report.Phase("idle", "ticks.txt", 10000);
  SetController(0x1);
  report.Phase("held", "ticks.txt", 10000);
  SetController(0);
  Sleep(200);

  TakeKeys();
  SetController(0x1);
  {
    CpuHogs hogs;
    report.Phase("hogs", "ticks.txt", 10000);
  }
  SetController(0);
  Sleep(200);
  for (const Pass& pass : TakeKeys()) {
    if (!pass.keys.empty()) {
      std::fprintf(report.file(), "pass %u %s %02X\n", pass.tick,
                   (pass.keys.back() & 0x80) != 0 ? "up" : "down", pass.keys.back() & 0x7F);
    }
  }

  std::srand(63);
  for (int trial = 0; trial < 30; ++trial) {
    Sleep(60 + std::rand() % 200);
    TakeKeys();
    const std::int64_t pressed = NowUs();
    SetController(0x1);
    std::uint32_t tick = 0;
    const std::int64_t giveUp = pressed + 1000000;
    while (tick == 0 && NowUs() < giveUp) {
      for (const Pass& pass : TakeKeys()) {
        if (tick == 0 && !pass.keys.empty() && (pass.keys[0] & 0x80) == 0) {
          tick = pass.tick;
        }
      }
      if (tick == 0) {
        Sleep(1);
      }
    }
    SetController(0);
    std::fprintf(report.file(), "press %lld tick %u\n", static_cast<long long>(pressed), tick);
    Sleep(60);  // the record plays out (31 ticks)
  }
  const bool closed = CloseHost(host, 5000);
  std::fprintf(report.file(), "host_closed %d\n", closed ? 1 : 0);
  WT_CHECK(closed);
}

void CompareTimers(Report& report) {
  wt::Process agent = StartAgent(0);
  WT_REQUIRE(agent.started());
  for (const char* timer : {"delay", "waitable", "multimedia", "yield"}) {
    const std::string ticks = std::string("ticks-") + timer + ".txt";
    wt::Process host = StartHost(std::string("--control --timer ") + timer + " --tick-log \"" +
                                 RunDir() + "\\" + ticks + "\"");
    WT_REQUIRE(host.started());
    Sleep(600);  // the agent finds the new host and supplies it
    SetController(0x1);
    report.Phase(std::string("held-") + timer, ticks, 8000);
    SetController(0);
    Sleep(200);
    // A host that does not end in time loses its tick log, not the other timers' figures.
    if (!CloseHost(host, 15000)) {
      std::fprintf(report.file(), "host_not_closed %s\n", timer);
      host.Kill();
    }
  }
}

}  // namespace

// Run by the harness as its test program (the support library's main runs it); the argument
// "timers" is taken as a test name there, so the mode comes in the environment.
WT_TEST(MeasureTicks) {
  // Button 1: three chords, A B C, so a held button keeps the playback busy.
  WT_REQUIRE(!RunDir().empty() && PublishButtonMap(4, {{0x1E}, {0x30}, {0x2E}}));
  Report report(RunDir() + "\\probe.txt");
  WT_REQUIRE(report.ok());
  WT_REQUIRE(RunBaseline(report));
  const char* mode = std::getenv("BRANNOC_TICK_MODE");
  const char* timer = std::getenv("BRANNOC_TICK_TIMER");
  if (mode != nullptr && std::strcmp(mode, "timers") == 0) {
    CompareTimers(report);
  } else {
    MeasureTicks(report, timer != nullptr && *timer != '\0' ? std::string(" --timer ") + timer
                                                            : std::string());
  }
}
