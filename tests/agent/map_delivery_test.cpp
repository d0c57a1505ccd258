#include "agent/map_delivery.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "common/control_codes.h"
#include "fake_agent_platform.h"

namespace {

constexpr std::size_t kRecordBytes = sizeof(PackedRecord);

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// A button map image of `records` packed records, each filled by the caller.
std::vector<std::uint8_t> Map(int records) {
  return std::vector<std::uint8_t>(kRecordBytes * records, 0);
}

void PutRecord(std::vector<std::uint8_t>& map, int r, std::vector<std::uint8_t> steps,
               std::vector<std::uint8_t> keys) {
  std::uint8_t* p = map.data() + kRecordBytes * r;
  p[0] = 0;
  for (std::size_t j = 0; j < steps.size(); ++j) {
    p[1 + j] = steps[j];
  }
  for (std::size_t i = 0; i < keys.size(); ++i) {
    p[11 + i] = keys[i];
  }
}

std::vector<std::uint8_t> Slot(const MacroRecord& r, int j) {
  return {r.slot[j], r.slot[j] + kSlotBytes};
}

bool IsZero(const MacroRecord& r) {
  const MacroRecord zero{};
  return std::memcmp(&r, &zero, sizeof r) == 0;
}

class MapDeliveryTest : public ::testing::Test {
 protected:
  void ReadAndConvert() {
    delivery.ReadButtonMap();
    delivery.ConvertButtonMap();
  }
  // The platform calls of one timer tick.
  std::vector<std::string> RunTimer() {
    platform.calls.clear();
    delivery.AgentTimer();
    return platform.calls;
  }
  // What a tick calls with joystick 0 answering: the probe, the driver calls, the poll.
  static std::vector<std::string> ProbeThenPoll(const std::vector<std::string>& driverCalls) {
    std::vector<std::string> calls = {"probe"};
    calls.insert(calls.end(), driverCalls.begin(), driverCalls.end());
    calls.push_back("joystick 0");
    return calls;
  }
  FakeAgentPlatform platform;
  MapDelivery delivery{platform};
};

TEST_F(MapDeliveryTest, PublishedMapConvertsRecordByRecord) {
  auto map = Map(14);
  PutRecord(map, 4, {2, 1}, {0x1D, 0x2E, 0x3B});
  PutRecord(map, 13, {2}, {0xE0, 0x1D});
  map[kRecordBytes * 4] = 3;  // the editor's total count is not carried over
  platform.SetBinary("ButtonMap", map);
  ReadAndConvert();

  const MacroRecord& r4 = delivery.deviceTable().record[4];
  EXPECT_EQ(r4.stepCount, 2);
  EXPECT_THAT(r4.keyCount, ElementsAre(2, 1, 0, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_THAT(Slot(r4, 0), ElementsAre(0x1D, 0x2E, 0, 0, 0, 0, 0, 0));
  EXPECT_THAT(Slot(r4, 1), ElementsAre(0x3B, 0, 0, 0, 0, 0, 0, 0));
  const MacroRecord& r13 = delivery.deviceTable().record[13];
  EXPECT_EQ(r13.stepCount, 1);
  EXPECT_EQ(r13.keyCount[0], 2);
  EXPECT_THAT(Slot(r13, 0), ElementsAre(0xE0, 0x1D, 0, 0, 0, 0, 0, 0));
  for (int r = 0; r < kMacroRecords; ++r) {
    if (r != 4 && r != 13) {
      EXPECT_TRUE(IsZero(delivery.deviceTable().record[r])) << r;
    }
  }
  // Then the game it was published for, whose key timing goes with it: none here.
  EXPECT_THAT(platform.calls, ElementsAre("read ButtonMap", "read CurrentGame", "read HoldButtons",
                                          "read ButtonMacros"));
}

TEST_F(MapDeliveryTest, ShorterMapKeepsTheRecordsItDoesNotReach) {
  auto full = Map(32);
  PutRecord(full, 5, {1}, {0x10});
  PutRecord(full, 20, {1}, {0x20});
  platform.SetBinary("ButtonMap", full);
  ReadAndConvert();

  auto published = Map(14);
  PutRecord(published, 6, {1}, {0x30});
  platform.SetBinary("ButtonMap", published);
  ReadAndConvert();

  const MacroTable& t = delivery.deviceTable();
  EXPECT_TRUE(IsZero(t.record[5]));  // overwritten by the shorter map
  EXPECT_EQ(t.record[6].slot[0][0], 0x30);
  EXPECT_EQ(t.record[20].slot[0][0], 0x20);  // beyond the shorter map: kept
}

// Values that are not a usable map leave what was read before; a longer one gives its first
// 32 records.
TEST_F(MapDeliveryTest, BadValues) {
  auto good = Map(32);
  PutRecord(good, 7, {1}, {0x11});
  platform.SetBinary("ButtonMap", good);
  ReadAndConvert();

  struct Case {
    const char* what;
    bool present;
    std::uint32_t type;
  };
  for (const Case& c : {Case{"missing", false, 0}, Case{"string", true, kRegString},
                        Case{"dword", true, kRegDword}}) {
    platform.settings.erase("ButtonMap");
    if (c.present) {
      platform.settings["ButtonMap"] = {c.type, std::vector<std::uint8_t>(40, 0x55)};
    }
    ReadAndConvert();
    EXPECT_EQ(delivery.deviceTable().record[7].slot[0][0], 0x11) << c.what;
    EXPECT_EQ(delivery.packedMap()[0], 0) << c.what;
  }

  auto longer = Map(40);
  PutRecord(longer, 31, {1}, {0x42});
  PutRecord(longer, 32, {1}, {0x43});
  platform.SetBinary("ButtonMap", longer);
  ReadAndConvert();
  EXPECT_EQ(delivery.deviceTable().record[31].slot[0][0], 0x42);
  EXPECT_TRUE(IsZero(delivery.deviceTable().record[7]));
}

// Step counts above 8 or adding up past 80 stay inside their own record and slots.
TEST_F(MapDeliveryTest, MalformedRecordStaysInItsPlace) {
  auto map = Map(32);
  std::uint8_t* p = map.data() + kRecordBytes * 5;
  for (int j = 0; j < 10; ++j) {
    p[1 + j] = 200;
  }
  for (int i = 0; i < 80; ++i) {
    p[11 + i] = static_cast<std::uint8_t>(0x80 + i);
  }
  PutRecord(map, 6, {1}, {0x2C});
  platform.SetBinary("ButtonMap", map);
  ReadAndConvert();

  const MacroRecord& bad = delivery.deviceTable().record[5];
  for (int j = 0; j < kMaxSteps; ++j) {
    EXPECT_LE(bad.keyCount[j], kSlotBytes) << j;
  }
  EXPECT_THAT(Slot(bad, 0), ElementsAre(0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87));
  EXPECT_EQ(bad.keyCount[1], 0);  // the first step already took the whole record
  const MacroRecord& next = delivery.deviceTable().record[6];
  EXPECT_EQ(next.stepCount, 1);
  EXPECT_THAT(Slot(next, 0), ElementsAre(0x2C, 0, 0, 0, 0, 0, 0, 0));
}

// Driver presence at each tick, and what the driver receives at that tick.
TEST_F(MapDeliveryTest, TimerSuppliesTheDriverWhenItAppearsOrComesBack) {
  auto map = Map(14);
  PutRecord(map, 4, {1}, {0x1E});
  platform.SetBinary("ButtonMap", map);
  ReadAndConvert();

  struct Tick {
    bool present;
    std::vector<std::string> driverCalls;
  };
  const std::vector<Tick> ticks = {
      {false, {}}, {true, {"enable 1", "period 1", "hold 0", "timed 0", "send table"}},
      {true, {}},  {false, {}},
      {false, {}}, {true, {"enable 1", "period 1", "hold 0", "timed 0", "send table"}},
      {true, {}},
  };
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    platform.driverPresent = ticks[i].present;
    EXPECT_THAT(RunTimer(), ElementsAreArray(ProbeThenPoll(ticks[i].driverCalls))) << "tick " << i;
    EXPECT_EQ(delivery.rearmPending(), !ticks[i].present) << "tick " << i;
  }
  ASSERT_EQ(platform.tablesSent.size(), 2u);
  EXPECT_EQ(platform.tablesSent[0].record[4].slot[0][0], 0x1E);
}

// The probe takes a kept connection as whole; one that broke in a tick's calls (the host ended
// and may be back) counts as a driver gone at that tick.
TEST_F(MapDeliveryTest, ABreakFoundInATicksCallsIsSuppliedAtTheNextTick) {
  const std::vector<std::string> supply = {"enable 1", "period 1", "hold 0", "timed 0",
                                           "send table"};
  platform.driverPresent = true;
  EXPECT_THAT(RunTimer(), ElementsAreArray(ProbeThenPoll(supply)));
  platform.lostInCalls = true;
  EXPECT_THAT(RunTimer(), ElementsAreArray(ProbeThenPoll({})));
  EXPECT_TRUE(delivery.rearmPending());
  EXPECT_THAT(RunTimer(), ElementsAreArray(ProbeThenPoll(supply)));
  EXPECT_FALSE(delivery.rearmPending());
  EXPECT_THAT(RunTimer(), ElementsAreArray(ProbeThenPoll({})));
}

TEST_F(MapDeliveryTest, FirstTickWithDriverPresentSuppliesIt) {
  platform.driverPresent = true;
  delivery.AgentTimer();
  EXPECT_THAT(platform.calls, ElementsAre("probe", "enable 1", "period 1", "hold 0", "timed 0",
                                          "send table", "joystick 0"));
}

TEST_F(MapDeliveryTest, JoystickOneIsPolledOnlyWhenJoystickZeroFails) {
  struct Case {
    bool zeroAnswers, oneAnswers;
    std::vector<std::string> polls;
  };
  for (const Case& c :
       {Case{true, true, {"joystick 0"}}, Case{false, true, {"joystick 0", "joystick 1"}},
        Case{false, false, {"joystick 0", "joystick 1"}}}) {
    platform.joystickAnswers[0] = c.zeroAnswers;
    platform.joystickAnswers[1] = c.oneAnswers;
    std::vector<std::string> expected = {"probe"};
    expected.insert(expected.end(), c.polls.begin(), c.polls.end());
    EXPECT_THAT(RunTimer(), ElementsAreArray(expected));
  }
}

// A driver that is there but refuses a call of the delivery gets the whole delivery again at
// the next tick, until both calls go through.
TEST_F(MapDeliveryTest, ADeliveryWhoseCallsFailIsTriedAgainAtTheNextTick) {
  const std::string enable = "control refused " + std::to_string(IOCTL_SET_MACRO_ENABLE);
  const std::string table = "control refused " + std::to_string(IOCTL_SET_MACRO_TABLE);
  const std::string period = "control refused " + std::to_string(IOCTL_SET_TICK_PERIOD);
  struct Tick {
    std::set<std::uint32_t> refused;
    std::vector<std::string> driverCalls;
    bool pendingAfter;
  };
  const std::vector<Tick> ticks = {
      {{IOCTL_SET_MACRO_ENABLE, IOCTL_SET_MACRO_TABLE},
       {enable, "period 1", "hold 0", "timed 0", table},
       true},
      {{IOCTL_SET_MACRO_TABLE}, {"enable 1", "period 1", "hold 0", "timed 0", table}, true},
      {{IOCTL_SET_MACRO_ENABLE}, {enable, "period 1", "hold 0", "timed 0", "send table"}, true},
      // A host without the period control refuses it: the table is taken all the same.
      {{IOCTL_SET_TICK_PERIOD}, {"enable 1", period, "hold 0", "timed 0", "send table"}, false},
      {{}, {}, false},
  };
  platform.driverPresent = true;
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    platform.refusedCodes = ticks[i].refused;
    EXPECT_THAT(RunTimer(), ElementsAreArray(ProbeThenPoll(ticks[i].driverCalls))) << "tick " << i;
    EXPECT_EQ(delivery.rearmPending(), ticks[i].pendingAfter) << "tick " << i;
  }
}

// The published map goes with the tick period of the game it was published for: the key timing of
// `CurrentGame` in the user's own index, Standard wherever that cannot be told.
TEST_F(MapDeliveryTest, ThePublishedMapGoesWithItsGamesPeriod) {
  platform.userFolder = "C:\\Users\\ann\\Brannoc";
  constexpr char kIndexPath[] = "C:\\Users\\ann\\Brannoc\\ProfileIndex.dat";
  // The installation's shared index of an earlier version is not the user's: never read.
  platform.profiles.files["C:\\Zolvan\\ProfileIndex.dat"] =
      "[Games]\r\n0=Doom\r\nNumber=1\r\n[Doom]\r\nNumber=0\r\nKeyTiming=30\r\n";
  const std::string index =
      "[Games]\r\nRootTitle=Games\r\n0=Doom\r\n1=Quake\r\n2=Hexen\r\n3=Tetris\r\nNumber=4\r\n"
      "[Doom]\r\nNumber=0\r\nKeyTiming=60\r\n[Quake]\r\nNumber=0\r\nKeyTiming=30\r\n"
      "[Hexen]\r\nNumber=0\r\n[Tetris]\r\nNumber=0\r\nKeyTiming=fast\r\n";
  struct Case {
    const char* currentGame;  // null: no value
    bool withIndex;
    std::uint32_t period;
  };
  const Case cases[] = {
      {"Doom", true, 7},   {"quake", true, 13},  {"Hexen", true, 1},
      {"Tetris", true, 1}, {"Heretic", true, 1}, {"", true, 1},
      {nullptr, true, 1},  {"Doom", false, 1},   {"Doom", true, 7},
  };
  platform.driverPresent = true;
  platform.SetString("Path", "C:\\Zolvan");
  platform.SetBinary("ButtonMap", Map(14));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.currentGame != nullptr ? c.currentGame : "(none)");
    platform.settings.erase("CurrentGame");
    if (c.currentGame != nullptr) {
      platform.SetString("CurrentGame", c.currentGame);
    }
    platform.profiles.files.erase(kIndexPath);
    if (c.withIndex) {
      platform.profiles.files[kIndexPath] = index;
    }
    ReadAndConvert();
    platform.calls.clear();
    EXPECT_EQ(delivery.SendMacroTable(), 1);
    EXPECT_THAT(platform.calls, ElementsAre("period " + std::to_string(c.period), "hold 0",
                                            "timed 0", "send table"));
  }
  // A table of a game's own goes with the game's period; the published map again with its own.
  delivery.UseTable(MacroTable{}, 13);
  platform.calls.clear();
  delivery.SendMacroTable();
  delivery.ConvertButtonMap();
  delivery.SendMacroTable();
  EXPECT_THAT(platform.calls, ElementsAre("period 13", "hold 0", "timed 0", "send table",
                                          "period 7", "hold 0", "timed 0", "send table"));
}

// The hold choices published beside the map go to the driver before each table; anything but a
// 4-byte REG_DWORD is none, and bits of buttons the editor has no panel for are dropped.
TEST_F(MapDeliveryTest, ThePublishedHoldChoicesGoBeforeTheTable) {
  struct Case {
    const char* name;
    std::function<void()> value;
    std::string sent;
  };
  const std::vector<Case> cases = {
      {"buttons 1 and 3", [&] { platform.SetDword("HoldButtons", 0x5); }, "hold 5"},
      {"buttons 7 and 8 have no panel", [&] { platform.SetDword("HoldButtons", 0xC2); }, "hold 2"},
      {"missing", [&] { platform.settings.erase("HoldButtons"); }, "hold 0"},
      {"binary",
       [&] {
         platform.SetBinary("HoldButtons", {5, 0, 0, 0});
       },
       "hold 0"},
      {"short",
       [&] {
         platform.settings["HoldButtons"] = {kRegDword, {5, 0}};
       },
       "hold 0"},
      {"text", [&] { platform.SetString("HoldButtons", "5"); }, "hold 0"},
  };
  platform.driverPresent = true;
  platform.SetBinary("ButtonMap", Map(14));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.value();
    ReadAndConvert();
    platform.calls.clear();
    EXPECT_EQ(delivery.SendMacroTable(), 1);
    EXPECT_THAT(platform.calls, ElementsAre("period 1", c.sent, "timed 0", "send table"));
  }
  // A host without the control refuses it: the table is taken all the same, played as taps.
  platform.SetDword("HoldButtons", 0x1);
  ReadAndConvert();
  platform.refusedCodes = {IOCTL_SET_HOLD_BUTTONS};
  platform.calls.clear();
  EXPECT_EQ(delivery.SendMacroTable(), 1);
  EXPECT_THAT(platform.calls,
              ElementsAre("period 1", "control refused " + std::to_string(IOCTL_SET_HOLD_BUTTONS),
                          "timed 0", "send table"));
  // A table of a game's own goes with its own choices.
  delivery.UseTable(MacroTable{}, 1, 0x20);
  platform.refusedCodes.clear();
  platform.calls.clear();
  delivery.SendMacroTable();
  EXPECT_THAT(platform.calls, ElementsAre("period 1", "hold 32", "timed 0", "send table"));
}

TEST_F(MapDeliveryTest, TableChangedWhileDriverAwayGoesOutAtReArm) {
  platform.driverPresent = true;
  delivery.AgentTimer();  // supplied with the empty table
  platform.driverPresent = false;
  delivery.AgentTimer();

  auto map = Map(14);
  PutRecord(map, 9, {1}, {0x39});
  platform.SetBinary("ButtonMap", map);
  ReadAndConvert();
  delivery.SendMacroTable();  // nobody there
  EXPECT_EQ(platform.tablesSent.size(), 1u);

  platform.driverPresent = true;
  delivery.AgentTimer();
  ASSERT_EQ(platform.tablesSent.size(), 2u);
  EXPECT_EQ(platform.tablesSent[1].record[9].slot[0][0], 0x39);
}

TEST_F(MapDeliveryTest, SetMacroEnableReportsWhetherTheDriverTookIt) {
  EXPECT_EQ(delivery.SetMacroEnable(1), 0);
  platform.driverPresent = true;
  EXPECT_EQ(delivery.SetMacroEnable(1), 1);
}

}  // namespace
