// Timed macros played by the driver: exactly as the timeline says at each tick period, in place
// of the ten-step records only for the table they were sent with, holding and repeating by the
// buttons' rules, and nothing left down when a play is cut short.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/macro_timeline.h"
#include "tests/driver/driver_fixture.h"
#include "tests/support/timed_macros.h"

namespace {

constexpr std::uint32_t kButton1 = 0x1;
constexpr std::uint32_t kButton2 = 0x2;

TimedMacro Hundred() {
  TimedMacro m{};
  m.stepCount = kMaxTimedSteps;
  for (int s = 0; s < kMaxTimedSteps; ++s) {
    m.step[s] = Step({static_cast<std::uint8_t>(2 + s % 50)}, s % 10 == 9 ? 30 : 0);
  }
  return m;
}

// One played or planned action: its tick from the take-up and what it is.
struct Event {
  std::uint32_t tick;
  int rank;  // the order within a tick: releases (button, keys), then presses (keys, button, wheel)
  std::string what;
  bool operator<(const Event& o) const { return tick != o.tick ? tick < o.tick : rank < o.rank; }
  bool operator==(const Event& o) const { return tick == o.tick && what == o.what; }
};

void PrintTo(const Event& e, std::ostream* os) {
  *os << e.tick << " " << e.what;
}

std::string Hex(const std::uint8_t* bytes, std::uint32_t count) {
  std::string out;
  static const char kDigits[] = "0123456789ABCDEF";
  for (std::uint32_t i = 0; i < count; ++i) {
    out += (i != 0 ? " " : "") + std::string{kDigits[bytes[i] >> 4], kDigits[bytes[i] & 15]};
  }
  return out;
}

std::uint8_t Pass(std::uint8_t b, bool up) {
  return b == kExtendedPrefix ? b : static_cast<std::uint8_t>(up ? b | 0x80 : b & 0x7F);
}

// What the timeline says the inputs get, with the bytes each key pass forces.
std::vector<Event> Planned(const TimedMacro& macro, std::uint32_t periodMs, bool hold) {
  std::vector<TimelineAction> actions(kMaxTimelineActions);
  const int n = BuildTimeline(macro, periodMs, hold, actions.data());
  std::vector<Event> out;
  for (int i = 0; i < n; ++i) {
    const TimelineAction& a = actions[i];
    const TimedStep& s = macro.step[a.step];
    std::uint8_t bytes[8];
    for (int k = 0; k < s.keyCount; ++k) bytes[k] = Pass(s.keys[k], a.kind == ActionKind::kKeysUp);
    switch (a.kind) {
      case ActionKind::kMouseUp:
        out.push_back({a.tick, 0, "mouse up " + std::to_string(a.mouse)});
        break;
      case ActionKind::kKeysUp:
        out.push_back({a.tick, 1, "keys " + Hex(bytes, s.keyCount)});
        break;
      case ActionKind::kKeysDown:
        out.push_back({a.tick, 2, "keys " + Hex(bytes, s.keyCount)});
        break;
      case ActionKind::kMouseDown:
        out.push_back({a.tick, 3, "mouse down " + std::to_string(a.mouse)});
        break;
      case ActionKind::kWheel:
        out.push_back({a.tick, 4, "wheel " + std::to_string(a.wheel)});
        break;
      default:
        break;
    }
  }
  std::stable_sort(out.begin(), out.end());
  return out;
}

class Timed : public DriverTest {
 protected:
  // Starts the driver with `macros` as the timed macros of buttons 1, 2, ... over a table whose
  // records hold `record` for each, at `periodMs` a tick, output on.
  void StartTimed(std::vector<TimedMacro> macros, std::uint32_t periodMs = 1,
                  std::uint32_t hold = 0) {
    Start();
    driver.SetTickPeriod(periodMs);
    sim.clock.SetMillisecondsPerTick(periodMs);
    if (hold != 0) {
      ASSERT_EQ(Ioctl(IOCTL_SET_HOLD_BUTTONS, &hold, sizeof hold), kResultSuccess);
    }
    for (std::size_t b = 0; b < macros.size(); ++b) {
      set_.present = static_cast<std::uint8_t>(set_.present | (1u << b));
      set_.macro[b] = macros[b];
      table_.record[4 + b] = Record({{0x10}, {0x11}});  // what a host without the set plays
    }
    SendTimedTable();
    Enable(1);
  }
  void SendTimedTable() {
    BuildTimedControl(set_, table_, control_);
    ASSERT_EQ(Ioctl(IOCTL_SET_TIMED_MACROS, &control_, sizeof control_), kResultSuccess);
    SendTable(table_);
  }
  // Presses `buttons` with a poll; returns the tick that takes the record up.
  std::uint32_t Press(std::uint32_t buttons) {
    PollButtons(buttons);
    return sim.clock.tick() + 1;
  }
  // Ticks until playback is idle (at most `limit`); returns the tick that ended it.
  std::uint32_t PlayOut(std::uint32_t limit = 200000) {
    for (std::uint32_t i = 0; i < limit && !driver.PlaybackIdle(); ++i) sim.clock.FireTick();
    return sim.clock.tick();
  }
  // What the inputs got, ticks from `t0`.
  std::vector<Event> Played(std::uint32_t t0) const {
    std::vector<Event> out;
    for (const ForcedKeyEntry& e : sim.keys.entries()) {
      const bool up = e.keys[e.count - 1] & 0x80;
      out.push_back({e.tick - t0, up ? 1 : 2, "keys " + Hex(e.keys, e.count)});
    }
    for (const auto& m : sim.keys.mouse()) {
      if (m.action.release != 0)
        out.push_back({m.tick - t0, 0, "mouse up " + std::to_string(m.action.release)});
      if (m.action.press != 0)
        out.push_back({m.tick - t0, 3, "mouse down " + std::to_string(m.action.press)});
      if (m.action.wheel != 0)
        out.push_back({m.tick - t0, 4, "wheel " + std::to_string(m.action.wheel)});
    }
    std::stable_sort(out.begin(), out.end());
    return out;
  }
  // Mouse buttons pressed and not released.
  std::uint32_t MouseLeftDown() const {
    std::uint32_t down = 0;
    for (const auto& m : sim.keys.mouse()) down = (down & ~m.action.release) | m.action.press;
    return down;
  }
  bool KeysAllUp() const {
    std::vector<std::uint8_t> down;
    for (const ForcedKeyEntry& e : sim.keys.entries()) {
      for (std::uint32_t i = 0; i < e.count; ++i) {
        if (e.keys[i] == kExtendedPrefix) continue;
        std::erase(down, e.keys[i] & 0x7F);
        if ((e.keys[i] & 0x80) == 0) down.push_back(e.keys[i] & 0x7F);
      }
    }
    return down.empty();
  }

  TimedMacroSet set_{};
  MacroTable table_{};
  TimedMacroControl control_{};
};

const TimedMacro kAWaitClickB = Macro({Step({0x1E}, 500), Step({}, 0, kMouseLeft), Step({0x30})});

struct PlayCase {
  const char* what;
  TimedMacro macro;
};

class TimedPeriods : public Timed, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(TimedPeriods, PlaysAsTheTimelineSaysAndEndsWhereItEnds) {
  const PlayCase cases[] = {
      {"A, wait 500 ms, click, B", kAWaitClickB},
      {"waits of 0, 1, 499 ms",
       Macro({Step({0x1E}, 0), Step({0x1F}, 1), Step({0x20}, 499), Step({0x21})})},
      {"a minute's wait", Macro({Step({0x1E}, 60000), Step({0x1F})})},
      {"a wait as the last step", Macro({Step({0x1E}), Step({0xE0, 0x48}, 250)})},
      {"Shift+click, wheel, right and back",
       Macro({Step({0x2A}, 0, kMouseLeft), Step({}, 40, 0, -3),
              Step({}, 0, kMouseRight | kMouseBack), Step({0x1D}, 0, 0, 2)})},
      {"a hundred steps", Hundred()},
      {"a Shift+click as the last step", Macro({Step({0x1E}), Step({0x2A}, 0, kMouseLeft)})},
  };
  const std::uint32_t period = GetParam();
  for (const PlayCase& c : cases) {
    SCOPED_TRACE(c.what);
    StartTimed({c.macro}, period);
    const std::uint32_t t0 = Press(kButton1);
    PollButtons(0);
    const std::uint32_t end = PlayOut();
    EXPECT_EQ(Played(t0), Planned(c.macro, period, false));
    std::vector<TimelineAction> actions(kMaxTimelineActions);
    const int n = BuildTimeline(c.macro, period, false, actions.data());
    EXPECT_EQ(end - t0, actions[n - 1].tick);
    EXPECT_TRUE(KeysAllUp());
    EXPECT_EQ(MouseLeftDown(), 0u);
    driver.ControlProc(kSysDynamicDeviceExit, nullptr);
    sim.keys.Clear();
    set_ = {};
  }
}

INSTANTIATE_TEST_SUITE_P(KeyTimings, TimedPeriods, ::testing::Values(1u, 7u, 13u));

TEST_F(Timed, WithoutWaitsTheStepsOfARecordPlayAsTheRecordDoes) {
  Start();
  MacroTable table{};
  table.record[4] = Record({{0x1D, 0x2E}, {0x1E}, {0xE0, 0x1D}});
  SendTable(table);
  Enable(1);
  std::uint32_t t0 = Press(kButton1);
  PollButtons(0);
  PlayOut();
  const std::vector<::Pass> records = PassesFrom(t0);
  sim.keys.Clear();

  PackedRecord packed{};
  packed.stepKeys[0] = 2, packed.stepKeys[1] = 1, packed.stepKeys[2] = 2;
  const std::uint8_t keys[] = {0x1D, 0x2E, 0x1E, 0xE0, 0x1D};
  std::copy(std::begin(keys), std::end(keys), packed.keys);
  TimedMacro macro;
  TimedMacroOfRecord(packed, macro);
  set_.present = 1;
  set_.macro[0] = macro;
  table_ = table;
  SendTimedTable();
  PastRepeatDelay();
  t0 = Press(kButton1);
  PollButtons(0);
  PlayOut();
  EXPECT_EQ(PassesFrom(t0), records);
}

TEST_F(Timed, OnlyTheTableTheSetWasSentForPlaysIt) {
  StartTimed({kAWaitClickB});
  const std::vector<::Pass> tenSteps = {{0, {0x10}}, {8, {0x90}}, {11, {0x11}}, {19, {0x91}}};
  const auto playsRecord = [&](const char* what) {
    SCOPED_TRACE(what);
    sim.keys.Clear();
    PastRepeatDelay();
    const std::uint32_t t0 = Press(kButton1);
    PollButtons(0);
    PlayOut();
    EXPECT_EQ(PassesFrom(t0), tenSteps);
    EXPECT_TRUE(sim.keys.mouse().empty());
  };
  // The same table again without a set: the set went with the table it came for.
  SendTable(table_);
  playsRecord("a table sent without a set");
  // A set for other bytes than the table's.
  BuildTimedControl(set_, table_, control_);
  control_.tableCheck[0] ^= 1;
  ASSERT_EQ(Ioctl(IOCTL_SET_TIMED_MACROS, &control_, sizeof control_), kResultSuccess);
  SendTable(table_);
  playsRecord("a set for another table");
  // A damaged set is refused, and the one sent before it is gone too.
  BuildTimedControl(set_, table_, control_);
  ASSERT_EQ(Ioctl(IOCTL_SET_TIMED_MACROS, &control_, sizeof control_), kResultSuccess);
  TimedMacroControl bad = control_;
  bad.set.macro[0].step[0].mouse = 0x40;
  EXPECT_EQ(Ioctl(IOCTL_SET_TIMED_MACROS, &bad, sizeof bad), kResultInvalidParameter);
  EXPECT_EQ(Ioctl(IOCTL_SET_TIMED_MACROS, &control_, sizeof control_ - 1), kResultInvalidParameter);
  SendTable(table_);
  playsRecord("after a refused set");
  // Sent right, it plays again.
  SendTimedTable();
  sim.keys.Clear();
  PastRepeatDelay();
  const std::uint32_t t0 = Press(kButton1);
  PollButtons(0);
  PlayOut();
  EXPECT_EQ(Played(t0), Planned(kAWaitClickB, 1, false));
}

TEST_F(Timed, HoldKeepsTheLastChordAndItsButtonUntilTheRelease) {
  const TimedMacro dragging =
      Macro({Step({0x1E}, 30), Step({0x2A}, 0, kMouseLeft), Step({}, 0, 0, 1)});
  StartTimed({dragging}, 7, kButton1);
  const std::uint32_t t0 = Press(kButton1);
  sim.clock.FireTicks(400);
  EXPECT_TRUE(driver.PlaybackIdle());  // the play is over; the chord belongs to the button
  EXPECT_EQ(Played(t0), Planned(dragging, 7, true));
  EXPECT_EQ(MouseLeftDown(), kMouseLeft);
  PollButtons(0);
  EXPECT_EQ(MouseLeftDown(), 0u);
  EXPECT_TRUE(KeysAllUp());
  // Released before the chord was due to come up: a tap's play, the wheel too.
  sim.keys.Clear();
  const std::uint32_t t1 = Press(kButton1);
  sim.clock.FireTicks(3);
  PollButtons(0);
  PlayOut();
  EXPECT_EQ(Played(t1), Planned(dragging, 7, false));
}

TEST_F(Timed, AHeldButtonRepeatsAfterThePlayAndAQueuedOneWaitsOutTheWait) {
  const TimedMacro a = Macro({Step({0x1E}, 100)});
  const TimedMacro b = Macro({Step({0x30})});
  StartTimed({a, b});
  const std::uint32_t t0 = Press(kButton1 | kButton2);  // 1 plays first, 2 is queued behind it
  sim.clock.FireTicks(50);
  PollButtons(kButton1 | kButton2);
  EXPECT_FALSE(driver.PlaybackIdle());
  PlayOut();  // 1's wait ends at 108; 2 starts the tick after
  PastRepeatDelay();
  PollButtons(kButton1);  // past the gate: 1 again
  const std::uint32_t t2 = sim.clock.tick() + 1;
  PollButtons(0);
  PlayOut();
  const std::vector<Event> played = Played(t0);
  const std::vector<Event> expected = {{0, 2, "keys 1E"},       {8, 1, "keys 9E"},
                                       {109, 2, "keys 30"},     {117, 1, "keys B0"},
                                       {t2 - t0, 2, "keys 1E"}, {t2 - t0 + 8, 1, "keys 9E"}};
  EXPECT_EQ(played, expected);
}

TEST_F(Timed, ACutShortPlayLetsGoOfWhatItPressedAndPlaysNoMore) {
  const TimedMacro shiftClick =
      Macro({Step({0x2A}, 0, kMouseRight), Step({0x1E}, 5000), Step({0x1F})});
  enum class How { kTable, kOutputOff, kLost, kStop };
  struct Cut {
    const char* what;
    std::uint32_t afterTicks;  // 3: in the held click; 100: in the wait
    How how;
  };
  const Cut cuts[] = {
      {"new table in the click", 3, How::kTable},
      {"new table in the wait", 100, How::kTable},
      {"output off in the click", 3, How::kOutputOff},
      {"output off in the wait", 100, How::kOutputOff},
      {"controller lost in the click", 3, How::kLost},
      {"controller lost in the wait", 100, How::kLost},
      {"stop in the click", 3, How::kStop},
      {"stop in the wait", 100, How::kStop},
  };
  for (const Cut& c : cuts) {
    SCOPED_TRACE(c.what);
    StartTimed({shiftClick});
    Press(kButton1);
    PollButtons(0);
    sim.clock.FireTicks(c.afterTicks);
    switch (c.how) {
      case How::kTable:
        SendTable(table_);
        break;
      case How::kOutputOff:
        Enable(0);
        break;
      case How::kLost: {
        sim.port.SetAxisReads(0, PortModel::kNeverRunsOut);
        EXPECT_EQ(PollButtons(0), 0u) << "the poll fails";
        break;
      }
      case How::kStop:
        driver.ControlProc(kSysDynamicDeviceExit, nullptr);
        break;
    }
    EXPECT_TRUE(KeysAllUp());
    EXPECT_EQ(MouseLeftDown(), 0u);
    const std::size_t passes = sim.keys.entries().size();
    sim.clock.FireTicks(6000);
    EXPECT_EQ(sim.keys.entries().size(), passes);  // the rest of the macro does not play
    EXPECT_TRUE(driver.PlaybackIdle());
    driver.ControlProc(kSysDynamicDeviceExit, nullptr);
    sim.port.SetAxisReads(0, 1000);
    PollButtons(0);
    sim.keys.Clear();
    set_ = {};
  }
}

TEST_F(Timed, TheTicksOfAWaitCanBeSkippedWithoutMovingAnything) {
  StartTimed({kAWaitClickB}, 7);
  const std::uint32_t t0 = Press(kButton1);
  PollButtons(0);
  sim.clock.FireTicks(9);  // A is up; the wait of 71 ticks runs
  const std::uint32_t idle = driver.IdleTicks();
  EXPECT_EQ(idle, 82u - 8 - 1);  // the click comes at tick 82; the ticks after 8 before it idle
  driver.SkipTicks(idle + 5);    // never more than there are
  EXPECT_EQ(driver.IdleTicks(), 0u);
  sim.clock.FireTick();
  const std::vector<Event> played = Played(t0);
  ASSERT_EQ(played.size(), 3u);
  EXPECT_EQ(played[2].what, "mouse down 1");
  EXPECT_EQ(played[2].tick + idle, 82u);  // the skipped ticks are the ones the click waited for
  EXPECT_EQ(driver.IdleTicks(), 7u);      // the click's 8 ticks down
}

}  // namespace
