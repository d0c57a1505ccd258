// Keeps the agent running idle beside a present fake driver, for the CPU measurement of
// tools/measure_agent_cpu.sh: prints the agent's timer period ("timer MS") and "ready" once the
// driver has been supplied, then waits BRANNOC_IDLE_SECONDS seconds (default 40). Not a CTest
// test.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "agent/map_delivery.h"
#include "tests/wine/agent/agent_wine_support.h"
#include "tests/wine/support/fake_driver.h"
#include "tests/wine/support/wine_test.h"

WT_TEST(AgentIdle) {
  char value[16] = {};
  const DWORD length = GetEnvironmentVariableA("BRANNOC_IDLE_SECONDS", value, sizeof value);
  const int seconds = length > 0 && length < sizeof value ? std::atoi(value) : 40;
  FakeDriver driver;
  driver.SetJoystick(0, {JOYERR_NOERROR});
  WT_REQUIRE(driver.Start());
  agent_test::RunningAgent agent = agent_test::StartAgent();
  WT_REQUIRE(agent.window != nullptr);
  WT_REQUIRE(agent_test::WaitForControlCalls(driver, 2, 5000));
  std::printf("timer %u\nready\n", kAgentTimerPeriodMs);
  std::fflush(stdout);
  Sleep(static_cast<DWORD>(seconds) * 1000);
  std::printf("done: %zu joystick polls in %d s\n", agent_test::JoystickPolls(driver).size(),
              seconds);
  WT_CHECK(!agent_test::JoystickPolls(driver).empty());
}
