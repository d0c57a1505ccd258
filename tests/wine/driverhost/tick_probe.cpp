// Drives the driver host for tools/measure_ticks.sh (not a test): the host with the agent, idle
// for 10 s, then 10 s with button 1 held so its macro repeats at every agent poll, then presses
// of button 1 at random moments, each until its first key-down pass. Writes what happened to
// "probe.txt" in the run folder; the script reads it with the host's tick log.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/names.h"
#include "tests/wine/driverhost/host_link.h"

using namespace hostlink;

namespace {

std::int64_t NowUs() {
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return now.QuadPart / frequency.QuadPart * 1000000 +
         now.QuadPart % frequency.QuadPart * 1000000 / frequency.QuadPart;
}

// Milliseconds since 1970, as the Linux side counts them.
long long UnixMs() {
  FILETIME time;
  GetSystemTimePreciseAsFileTime(&time);
  const long long ticks = (static_cast<long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  return (ticks - 116444736000000000LL) / 10000;
}

}  // namespace

// Run by the harness as its test program (the support library's main runs it).
WT_TEST(MeasureTicks) {
  const char* runDir = std::getenv("BRANNOC_RUN_DIR");
  // Button 1: three chords, A B C, so a held button keeps the playback busy.
  WT_REQUIRE(runDir != nullptr && PublishButtonMap(4, {{0x1E}, {0x30}, {0x2E}}));
  const std::string out = std::string(runDir) + "\\probe.txt";
  std::FILE* report = std::fopen(out.c_str(), "w");
  WT_REQUIRE(report != nullptr);

  wt::Process host = StartHost("--control --tick-log \"" + std::string(runDir) + "\\ticks.txt\"");
  WT_REQUIRE(host.started());
  std::fprintf(report, "host_pid %lu\n", host.id());
  wt::Process agent = StartAgent(1500);
  WT_REQUIRE(agent.started());

  auto phase = [&](const char* name, DWORD ms) {
    std::fprintf(report, "phase %s start %lld %lld\n", name, static_cast<long long>(NowUs()),
                 UnixMs());
    Sleep(ms);
    std::fprintf(report, "phase %s end %lld %lld\n", name, static_cast<long long>(NowUs()),
                 UnixMs());
  };
  phase("idle", 10000);
  SetController(0x1);
  phase("held", 10000);
  SetController(0);
  Sleep(200);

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
    std::fprintf(report, "press %lld tick %u\n", static_cast<long long>(pressed), tick);
    Sleep(60);  // the record plays out (31 ticks)
  }
  const bool closed = CloseHost(host, 5000);
  std::fprintf(report, "host_closed %d\n", closed ? 1 : 0);
  std::fclose(report);
  WT_CHECK(closed);
}
