// pindle.exe under Wine with a fake driver: when the table and the enable value reach the driver,
// and how the joystick is polled.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/control_codes.h"
#include "tests/wine/agent/agent_wine_support.h"
#include "tests/wine/support/fake_driver.h"
#include "tests/wine/support/wine_test.h"

namespace {

using agent_test::ControlCalls;
using agent_test::IsEnable;
using agent_test::PackedMap;
using agent_test::WaitForControlCalls;

constexpr std::uint32_t kSetTable = 0x8002;
constexpr UINT kReload = 1124;
constexpr UINT kEnable = 1125;

using Bytes = std::vector<std::uint8_t>;

Bytes Record(const FakeDriver::Call& call, int r) {
  if (call.in.size() != 2912) {
    return {};
  }
  const std::ptrdiff_t start = std::ptrdiff_t{91} * r;
  return Bytes(call.in.begin() + start, call.in.begin() + start + 91);
}

// A device record: step count, ten key counts, ten 8-byte slots.
Bytes DeviceRecord(std::uint8_t steps, const std::vector<Bytes>& slots) {
  Bytes record(91, 0);
  record[0] = steps;
  for (std::size_t j = 0; j < slots.size(); ++j) {
    record[1 + j] = static_cast<std::uint8_t>(slots[j].size());
    std::copy(slots[j].begin(), slots[j].end(), record.begin() + 11 + 8 * j);
  }
  return record;
}

// The calls are: output on, then the table with the published records 4 and 13.
void CheckSupplied(const std::vector<FakeDriver::Call>& calls) {
  WT_REQUIRE(calls.size() == 2);
  WT_CHECK(IsEnable(calls[0], 1));
  WT_CHECK_EQ(calls[1].code, kSetTable);
  WT_REQUIRE(calls[1].in.size() == 2912);
  WT_CHECK(Record(calls[1], 4) == DeviceRecord(2, {{0x1D, 0x2E}, {0x3B}}));
  WT_CHECK(Record(calls[1], 13) == DeviceRecord(1, {{0xE0, 0x1D}}));
  for (int r = 14; r < 32; ++r) {
    wt::Case c("record " + std::to_string(r));
    WT_CHECK(Record(calls[1], r) == Bytes(91, 0));
  }
}

// The agent running beside a present driver that has had its first supply.
struct Supplied {
  FakeDriver driver;
  agent_test::RunningAgent agent;
  bool ready = false;
  Supplied() {
    ready = driver.Start() && (agent = agent_test::StartAgent()).window != nullptr &&
            WaitForControlCalls(driver, 2, 5000);
    Sleep(300);
    driver.ClearCalls();
  }
};

WT_TEST(DriverThatAppearsGetsOutputOnAndTheTable) {
  WT_REQUIRE(agent_test::WriteButtonMap(
      PackedMap(14, {{4, {{0x1D, 0x2E}, {0x3B}}}, {13, {{0xE0, 0x1D}}}})));
  agent_test::RunningAgent agent = agent_test::StartAgent();
  WT_REQUIRE(agent.window != nullptr);
  Sleep(500);  // ticks without a driver

  FakeDriver driver;
  WT_REQUIRE(driver.Start());
  WT_CHECK(WaitForControlCalls(driver, 2, 3000));
  Sleep(600);  // later ticks send nothing more
  CheckSupplied(ControlCalls(driver));

  // The driver goes away and comes back: supplied again.
  driver.Stop();
  Sleep(500);
  driver.ClearCalls();
  WT_REQUIRE(driver.Start());
  WT_CHECK(WaitForControlCalls(driver, 2, 3000));
  Sleep(600);
  CheckSupplied(ControlCalls(driver));
}

// The agent keeps one connection to the driver while it works: every call of a stretch comes on
// the same one.
WT_TEST(TheAgentKeepsOneConnection) {
  Supplied s;
  WT_REQUIRE(s.ready);
  Sleep(1500);
  const std::vector<FakeDriver::Call> calls = s.driver.Calls();
  WT_REQUIRE(calls.size() >= 10);
  for (const FakeDriver::Call& call : calls) {
    WT_CHECK_EQ(call.connection, calls.front().connection);
  }
}

// A driver that goes away and is back before the agent's next tick has lost the table: the agent
// sees its connection broken, and supplies the new driver at the tick after.
WT_TEST(DriverBackBeforeTheNextTickIsSuppliedAtTheTickAfter) {
  WT_REQUIRE(agent_test::WriteButtonMap(
      PackedMap(14, {{4, {{0x1D, 0x2E}, {0x3B}}}, {13, {{0xE0, 0x1D}}}})));
  Supplied s;
  WT_REQUIRE(s.ready);
  for (int round = 0; round < 3; ++round) {
    wt::Case c("round " + std::to_string(round));
    // Just after a tick, so the driver is back well before the next one.
    WT_REQUIRE(s.driver.WaitForCalls(2, 0, agent_test::JoystickPolls(s.driver).size() + 1, 1000));
    s.driver.Stop();
    WT_REQUIRE(s.driver.Start());
    s.driver.ClearCalls();
    WT_REQUIRE(WaitForControlCalls(s.driver, 2, 3000));
    Sleep(400);
    const std::vector<FakeDriver::Call> calls = s.driver.Calls();
    std::size_t ticksBefore = 0;
    std::vector<FakeDriver::Call> control;
    for (const FakeDriver::Call& call : calls) {
      if (call.kind == 1 && !agent_test::SentBeforeEachTable(call.code)) {
        control.push_back(call);
      } else if (call.code == 0 && control.empty()) {
        ++ticksBefore;
      }
    }
    WT_CHECK(ticksBefore <= 1);
    CheckSupplied(control);
    s.driver.ClearCalls();
  }
}

// Calls of the delivery that the driver refuses: the whole delivery is made again at the next
// tick, and stops once the driver has taken it.
WT_TEST(ADeliveryWhoseCallsFailIsRetriedAtTheNextTick) {
  WT_REQUIRE(agent_test::WriteButtonMap(
      PackedMap(14, {{4, {{0x1D, 0x2E}, {0x3B}}}, {13, {{0xE0, 0x1D}}}})));
  FakeDriver driver;
  driver.SetControlFailure(31);  // ERROR_GEN_FAILURE
  WT_REQUIRE(driver.Start());
  agent_test::RunningAgent agent = agent_test::StartAgent();
  WT_REQUIRE(agent.window != nullptr);
  WT_REQUIRE(WaitForControlCalls(driver, 6, 3000));  // three ticks' deliveries, all refused
  std::vector<FakeDriver::Call> refused = ControlCalls(driver);
  for (std::size_t i = 0; i + 1 < refused.size(); i += 2) {
    WT_CHECK(IsEnable(refused[i], 1));
    WT_CHECK_EQ(refused[i + 1].code, kSetTable);
  }
  WT_CHECK_EQ(driver.macroEnable(), 0u);

  driver.SetControlFailure(0);
  driver.ClearCalls();
  WT_REQUIRE(WaitForControlCalls(driver, 2, 3000));
  Sleep(600);  // taken: no more deliveries
  CheckSupplied(ControlCalls(driver));
  WT_CHECK_EQ(driver.macroEnable(), 1u);
}

WT_TEST(ReloadSendsTheNewTableWithoutSwitchingOutput) {
  Supplied s;
  WT_REQUIRE(s.ready);
  WT_REQUIRE(agent_test::WriteButtonMap(PackedMap(14, {{5, {{0x2A, 0x1E}}}})));
  PostMessageA(s.agent.window, kReload, 0, 0);
  WT_CHECK(WaitForControlCalls(s.driver, 1, 3000));
  Sleep(400);
  const std::vector<FakeDriver::Call> calls = ControlCalls(s.driver);
  WT_REQUIRE(calls.size() == 1);
  WT_CHECK_EQ(calls[0].code, kSetTable);
  WT_CHECK(Record(calls[0], 5) == DeviceRecord(1, {{0x2A, 0x1E}}));
  WT_CHECK(Record(calls[0], 4) == Bytes(91, 0));
}

// A value longer than 32 records gives its first 32; a value of another type is not a map.
WT_TEST(ReloadTakesTheStartOfALongMapAndIgnoresOtherTypes) {
  Supplied s;
  WT_REQUIRE(s.ready);
  WT_REQUIRE(agent_test::WriteButtonMap(PackedMap(40, {{31, {{0x1F}}}, {32, {{0x20}}}})));
  PostMessageA(s.agent.window, kReload, 0, 0);
  WT_REQUIRE(WaitForControlCalls(s.driver, 1, 3000));
  WT_CHECK(Record(ControlCalls(s.driver)[0], 31) == DeviceRecord(1, {{0x1F}}));

  HKEY key = nullptr;
  WT_REQUIRE(RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Zolvan\\Brannoc 2\\CurrentVersion", 0,
                           KEY_SET_VALUE, &key) == ERROR_SUCCESS);
  const char text[] = "not a map";
  RegSetValueExA(key, "ButtonMap", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text);
  RegCloseKey(key);
  s.driver.ClearCalls();
  PostMessageA(s.agent.window, kReload, 0, 0);
  WT_REQUIRE(WaitForControlCalls(s.driver, 1, 3000));
  const FakeDriver::Call table = ControlCalls(s.driver)[0];
  WT_CHECK(Record(table, 31) == DeviceRecord(1, {{0x1F}}));
  WT_CHECK(Record(table, 0) == Bytes(91, 0));
}

WT_TEST(EnableMessagePassesZeroAndOneOnly) {
  Supplied s;
  WT_REQUIRE(s.ready);
  struct Row {
    LPARAM lParam;
    bool sends;
  };
  for (const Row& row : {Row{0, true}, Row{1, true}, Row{2, false}}) {
    wt::Case c("lParam " + std::to_string(row.lParam));
    s.driver.ClearCalls();
    SendMessageA(s.agent.window, kEnable, 0, row.lParam);  // handled when this returns
    const std::vector<FakeDriver::Call> calls = ControlCalls(s.driver);
    WT_CHECK_EQ(calls.size(), row.sends ? 1u : 0u);
    if (row.sends && calls.size() == 1) {
      WT_CHECK(IsEnable(calls[0], static_cast<std::uint32_t>(row.lParam)));
    }
  }
}

WT_TEST(JoystickOneIsPolledOnlyWhenJoystickZeroFails) {
  Supplied s;
  WT_REQUIRE(s.ready);
  struct Row {
    const char* what;
    std::uint32_t zeroResult;
    std::vector<std::uint32_t> perTick;
  };
  for (const Row& row : {Row{"joystick 0 answers", JOYERR_NOERROR, {0}},
                         Row{"joystick 0 unplugged", JOYERR_UNPLUGGED, {0, 1}}}) {
    wt::Case c(row.what);
    s.driver.SetJoystick(0, {row.zeroResult});
    Sleep(300);
    s.driver.ClearCalls();
    Sleep(2500);
    std::vector<FakeDriver::Call> polls = agent_test::JoystickPolls(s.driver);
    // Start at a tick's first poll: the clearing may have fallen between two polls of a tick.
    polls.erase(polls.begin(), std::find_if(polls.begin(), polls.end(),
                                            [](const FakeDriver::Call& p) { return p.code == 0; }));
    std::vector<double> ticks;
    bool pattern = true;
    for (std::size_t i = 0; i < polls.size(); ++i) {
      if (polls[i].code == 0) {
        ticks.push_back(polls[i].timeMs);
      }
      pattern = pattern && polls[i].code == row.perTick[i % row.perTick.size()];
    }
    WT_CHECK(pattern);
    WT_REQUIRE(ticks.size() >= 10);
    const double meanMs = (ticks.back() - ticks.front()) / static_cast<double>(ticks.size() - 1);
    std::printf("  %s: %zu ticks, mean interval %.1f ms\n", row.what, ticks.size(), meanMs);
    WT_CHECK(meanMs > 110 && meanMs < 145);
  }
}

}  // namespace

// Each user's buttons are their own: the machine's map (published before maps were per user)
// plays only while the user has none of their own.
WT_TEST(UsersOwnMapWinsOverTheMachines) {
  Supplied s;
  WT_REQUIRE(s.ready);
  RegDeleteKeyValueA(HKEY_CURRENT_USER, "SOFTWARE\\Zolvan\\Brannoc 2\\CurrentVersion", "ButtonMap");
  WT_REQUIRE(agent_test::WriteButtonMap(PackedMap(32, {{5, {{0x15}}}}), HKEY_LOCAL_MACHINE));
  s.driver.ClearCalls();
  PostMessageA(s.agent.window, kReload, 0, 0);
  WT_REQUIRE(WaitForControlCalls(s.driver, 1, 3000));
  WT_CHECK(Record(ControlCalls(s.driver)[0], 5) == DeviceRecord(1, {{0x15}}));

  WT_REQUIRE(agent_test::WriteButtonMap(PackedMap(32, {{5, {{0x16}}}})));
  s.driver.ClearCalls();
  PostMessageA(s.agent.window, kReload, 0, 0);
  WT_REQUIRE(WaitForControlCalls(s.driver, 1, 3000));
  WT_CHECK(Record(ControlCalls(s.driver)[0], 5) == DeviceRecord(1, {{0x16}}));
}
