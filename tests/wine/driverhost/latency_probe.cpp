// Drives the driver host for tools/measure_latency.sh (not a test). Writes what happened to
// "probe.txt" in the run folder; the script reads it with the hosts' tick logs.
//
// Button 2 types A. For the host with its own poll ("own") and then without it ("off", where only
// the agent's poll brings a press to the playback), each with the agent running: idle for a while
// (the script takes the host's CPU), button 2 held for a while (its macro runs are counted), then
// presses at random moments, each held until its first key-down pass is in the key log and its
// WM_KEYDOWN has reached a window in front. Then a second idle spell each, off before own.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/names.h"
#include "tests/wine/driverhost/host_link.h"
#include "tests/wine/driverhost/key_probe.h"
#include "tests/wine/driverhost/probe_report.h"

using namespace hostlink;

namespace {

constexpr std::uint32_t kButton2 = 0x2;
constexpr std::uint8_t kKeyA = 0x1E;

int Setting(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && std::atoi(value) > 0 ? std::atoi(value) : fallback;
}

bool KeyDownSeen() {
  for (const SeenKey& key : SeenKeys()) {
    if (key.message == WM_KEYDOWN) {
      return true;
    }
  }
  return false;
}

// The tick of the first key-down pass the log gives within `timeoutMs`, or 0.
std::uint32_t FirstKeyDownTick(DWORD timeoutMs) {
  std::uint32_t tick = 0;
  wt::WaitUntil(
      [&] {
        for (const Pass& pass : TakeKeys()) {
          if (tick == 0 && !pass.keys.empty() && (pass.keys[0] & 0x80) == 0) {
            tick = pass.tick;
          }
        }
        return tick != 0;
      },
      timeoutMs, 1);
  return tick;
}

// The host's and the agent's end.
void CloseHostAndAgent(wt::Process& host, wt::Process& agent) {
  WT_CHECK(CloseHost(host, 5000));
  if (HWND agentWindow = FindWindowA(kAgentWindowClass, nullptr)) {
    PostMessageA(agentWindow, WM_CLOSE, 0, 0);
  }
  DWORD exitCode = 0;
  if (!agent.Wait(5000, &exitCode)) {
    agent.Kill();
  }
}

// One host's run for `mode`. `round` 1: idle, held, presses; round 2: idle only (phase "idle2-"),
// so that each mode's idle share is taken once early and once late in the run.
void Measure(Report& report, HWND probe, const char* mode, const std::string& hostArguments,
             int round) {
  const std::string ticks = std::string("ticks-") + mode + (round == 1 ? "" : "-2") + ".txt";
  wt::Process host =
      StartHost("--control --tick-log \"" + RunDir() + "\\" + ticks + "\"" + hostArguments);
  WT_REQUIRE(host.started());
  wt::Process agent = StartAgent(1000);
  WT_REQUIRE(agent.started());
  SetForegroundWindow(probe);
  SetFocus(probe);
  Pump(300);
  WT_CHECK(GetForegroundWindow() == probe);

  report.Phase(std::string(round == 1 ? "idle-" : "idle2-") + mode, ticks,
               Setting("BRANNOC_IDLE_MS", 10000));
  if (round != 1) {
    CloseHostAndAgent(host, agent);
    return;
  }

  TakeKeys();
  SetController(kButton2);
  report.Mark(std::string("held-") + mode, ticks, "start");
  Pump(Setting("BRANNOC_HELD_MS", 10000));
  report.Mark(std::string("held-") + mode, ticks, "end");
  SetController(0);
  Pump(200);
  int runs = 0;
  for (const Pass& pass : TakeKeys()) {
    runs += !pass.keys.empty() && pass.keys[0] == kKeyA;
  }
  std::fprintf(report.file(), "runs %s %d\n", mode, runs);

  const int presses = Setting("BRANNOC_PRESSES", 30);
  for (int trial = 0; trial < presses; ++trial) {
    Pump(60 + std::rand() % 200);
    TakeKeys();
    SeenKeys().clear();
    const std::int64_t pressed = NowUs();
    SetController(kButton2);
    const bool seen = PumpUntil(KeyDownSeen, 1000);
    const std::uint32_t tick = FirstKeyDownTick(1000);
    SetController(0);
    std::int64_t keyUs = 0;
    for (const SeenKey& key : SeenKeys()) {
      if (key.message == WM_KEYDOWN && keyUs == 0) {
        keyUs = key.us;
      }
    }
    std::fprintf(report.file(), "press %s %lld %u %lld\n", mode, static_cast<long long>(pressed),
                 tick, seen ? static_cast<long long>(keyUs) : 0LL);
    Pump(60);  // the record plays out (nine ticks)
  }
  std::fflush(report.file());
  CloseHostAndAgent(host, agent);
}

}  // namespace

WT_TEST(MeasureLatency) {
  WT_REQUIRE(!RunDir().empty() && PublishButtonMap(5, {{kKeyA}}));
  Report report(RunDir() + "\\probe.txt");
  WT_REQUIRE(report.ok());
  HWND probe = ShowKeyProbe("LatencyKeyProbe", "Latency probe");
  WT_REQUIRE(probe != nullptr);
  std::srand(19);
  // Idle in the order own, off, off, own: a drift over the run weighs on both modes alike.
  Measure(report, probe, "own", "", 1);
  Measure(report, probe, "off", " --no-own-poll", 1);
  Measure(report, probe, "off", " --no-own-poll", 2);
  Measure(report, probe, "own", "", 2);
  DestroyWindow(probe);
}
