// The driver host killed and started again while the agent runs: nobody tells the agent, yet the
// new host gets macro output on and the table within two of the agent's timer periods, so a held
// button plays again.
#include <windows.h>

#include <cstdio>
#include <string>

#include "common/names.h"
#include "common/win32/link_identity.h"
#include "tests/wine/driverhost/host_link.h"

using namespace hostlink;

namespace {

constexpr double kAgentPeriodMs = 124;
// Room for lateness that is not the agent's: while the host is away, each of the agent's ticks
// asks joyGetPosEx, which under Wine can take half a second, and a busy machine delays its timer.
// The count of ticks itself is checked against the fake driver (agent_delivery).
constexpr double kLatenessMs = 750;

double NowMs() {
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// With button 1 held, the time until the host forces its first key-down pass; -1 when none
// came within `timeoutMs`. The button is released and the macro left to play out.
double FirstKeyDownMs(double since, DWORD timeoutMs) {
  SetController(0x1);
  double at = -1;
  wt::WaitUntil(
      [&] {
        for (const Pass& pass : TakeKeys()) {
          if (at < 0 && !pass.keys.empty() && (pass.keys[0] & 0x80) == 0) {
            at = NowMs() - since;
          }
        }
        return at >= 0;
      },
      timeoutMs, 5);
  SetController(0);
  Sleep(50);
  TakeKeys();
  return at;
}

bool PipeGone() {
  return wt::WaitUntil(
      [] {
        return !WaitNamedPipeA(SessionDriverPipeName(), 0) &&
               GetLastError() == ERROR_FILE_NOT_FOUND;
      },
      5000);
}

}  // namespace

WT_TEST(AgentSuppliesTheHostAgainAfterItWasKilledAndStarted) {
  WT_REQUIRE(PublishButtonMap(4, {{0x1E}}));
  wt::Process host = StartHost("--control");
  WT_REQUIRE(host.started());
  wt::Process agent = StartAgent(800);
  WT_REQUIRE(agent.started());
  WT_REQUIRE(FirstKeyDownMs(NowMs(), 3000) >= 0);

  // Away for less than one timer period, and for several.
  for (DWORD awayMs : {0u, 400u, 0u, 1000u}) {
    wt::Case c("away " + std::to_string(awayMs) + " ms");
    host.Kill();
    WT_REQUIRE(PipeGone());
    Sleep(awayMs);
    host = StartHost("--control");
    WT_REQUIRE(host.started());
    const double back = NowMs();
    const double keyDownMs = FirstKeyDownMs(back, 3000);
    std::printf("  away %lu ms: first key-down %.0f ms after the host was back\n", awayMs,
                keyDownMs);
    WT_CHECK(keyDownMs >= 0);
    WT_CHECK(keyDownMs <= 2 * kAgentPeriodMs + kLatenessMs);
  }
  WT_CHECK(CloseHost(host, 5000));
}
