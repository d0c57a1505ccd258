// Keeps the agent running idle beside a present fake driver, for the CPU measurement of
// tools/measure_agent_cpu.sh: prints the agent's timer period ("timer MS") and "ready" once the
// driver has been supplied, then waits BRANNOC_IDLE_SECONDS seconds (default 40). A window of this
// program stays in front throughout; with BRANNOC_IDLE_NAMED=1 the index names this program as a
// game's, so that game's table is in use, otherwise no game names it. Not a CTest test.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "agent/map_delivery.h"
#include "tests/wine/agent/agent_wine_support.h"
#include "tests/wine/support/fake_driver.h"
#include "tests/wine/support/wine_test.h"

namespace {

int EnvironmentNumber(const char* name, int fallback) {
  char value[16] = {};
  const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
  return length > 0 && length < sizeof value ? std::atoi(value) : fallback;
}

}  // namespace

WT_TEST(AgentIdle) {
  const int seconds = EnvironmentNumber("BRANNOC_IDLE_SECONDS", 40);
  const bool named = EnvironmentNumber("BRANNOC_IDLE_NAMED", 0) == 1;
  WT_REQUIRE(wt::WriteWholeFile(
      wt::UserPath("ProfileIndex.dat"),
      std::string("[Games]\r\nRootTitle=Games\r\n0=Probe\r\nNumber=1\r\n[Probe]\r\nNumber=0\r\n") +
          (named ? "Program=agent_idle_probe.exe\r\n" : "")));
  HWND front = CreateWindowExA(0, "STATIC", "Probe in front", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                               0, 200, 80, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  WT_REQUIRE(front != nullptr);
  SetForegroundWindow(front);
  FakeDriver driver;
  driver.SetJoystick(0, {JOYERR_NOERROR});
  WT_REQUIRE(driver.Start());
  agent_test::RunningAgent agent = agent_test::StartAgent();
  WT_REQUIRE(agent.window != nullptr);
  // Output on and the published table; named, the game's table first.
  WT_REQUIRE(agent_test::WaitForControlCalls(driver, named ? 3 : 2, 5000));
  std::printf("%s\n",
              named ? "a game names the program in front" : "no game names the program in front");
  std::printf("timer %u\nready\n", kAgentTimerPeriodMs);
  std::fflush(stdout);
  Sleep(static_cast<DWORD>(seconds) * 1000);
  std::printf("done: %zu joystick polls in %d s\n", agent_test::JoystickPolls(driver).size(),
              seconds);
  WT_CHECK(!agent_test::JoystickPolls(driver).empty());
}
