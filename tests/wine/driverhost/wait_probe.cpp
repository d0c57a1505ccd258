// Driven by tools/measure_wait_cpu.sh: the driver host and the agent idle, then button 1's timed
// macro "A, wait 10 s, B" playing its wait with nothing else playing, then idle again. Marks each
// phase in "probe.txt" of the run folder for the script, which samples the host's CPU meanwhile.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/messages.h"
#include "common/names.h"
#include "tests/wine/driverhost/host_link.h"
#include "tests/wine/driverhost/probe_report.h"

using namespace hostlink;

namespace {

constexpr std::uint8_t kKeyA = 0x1E;
constexpr std::uint8_t kKeyB = 0x30;
constexpr DWORD kWaitMs = 10000;

unsigned long PhaseMs() {
  const char* text = std::getenv("BRANNOC_PHASE_MS");
  return text != nullptr ? std::strtoul(text, nullptr, 10) : 8000;
}

}  // namespace

WT_TEST(MeasureWait) {
  WT_REQUIRE(!RunDir().empty());
  TimedMacro macro{};
  macro.stepCount = 2;
  macro.step[0].keyCount = 1;
  macro.step[0].keys[0] = kKeyA;
  SetStepWaitMs(macro.step[0], kWaitMs);
  macro.step[1].keyCount = 1;
  macro.step[1].keys[0] = kKeyB;
  WT_REQUIRE(PublishButtonMap(4, {{kKeyA}, {kKeyB}}));
  WT_REQUIRE(PublishTimedMacro(macro));
  Report report(RunDir() + "\\probe.txt");
  WT_REQUIRE(report.ok());
  wt::Process host = StartHost("--control");
  WT_REQUIRE(host.started());
  wt::Process agent = StartAgent(1000);
  WT_REQUIRE(agent.started());
  const unsigned long phaseMs = PhaseMs() < kWaitMs - 1000 ? PhaseMs() : kWaitMs - 1000;

  report.Phase("idle", "-", phaseMs);
  TakeKeys();
  SetController(0x1);
  Sleep(60);
  SetController(0);
  Sleep(500);  // A is down and up: the wait runs
  report.Phase("wait", "-", phaseMs);
  Sleep(kWaitMs - phaseMs);
  const std::vector<Pass> passes = TakeKeys();
  std::fprintf(report.file(), "passes %zu\n", passes.size());
  WT_CHECK_EQ(passes.size(), 4u);  // A down and up, B down and up: the wait ended as planned
  report.Phase("idle2", "-", phaseMs);
  RemoveTimedMacros();
  WT_CHECK(CloseHost(host, 5000));
  if (HWND agentWindow = FindWindowA(kAgentWindowClass, nullptr)) {
    PostMessageA(agentWindow, WM_CLOSE, 0, 0);
  }
  agent.Wait(5000, nullptr);
}
