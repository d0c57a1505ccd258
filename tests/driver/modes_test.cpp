// The shift set and the button modes in the driver: which set a press plays whatever the shift
// does meanwhile, each mode through press, hold and release (the toggles through two presses),
// repeats on their places of the tick grid, and nothing left down or playing when a table, output
// off, a lost controller or the stop ends a toggle or a repeat.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/shift_set_control.h"
#include "common/timed_macro_control.h"
#include "tests/driver/driver_fixture.h"
#include "tests/support/timed_macros.h"

namespace {

constexpr std::uint32_t kButton1 = 0x1;
constexpr std::uint32_t kButton2 = 0x2;
constexpr std::uint8_t kA = 0x1E;
constexpr std::uint8_t kB = 0x30;
constexpr std::uint8_t kQ = 0x10;

class Modes : public DriverTest {
 protected:
  // Starts the driver at `periodMs` a tick with button 1's set-0 macro A (a ten-step record) and
  // button 2's B, the shift set's buttons as `shifted` gives them, `modes` sent with the table
  // (none when null), output on.
  void StartModes(const std::vector<std::pair<int, TimedMacro>>& shifted,
                  const ButtonModes* modes = nullptr, std::uint32_t periodMs = 1,
                  std::uint32_t hold = 0) {
    Start();
    driver.SetTickPeriod(periodMs);
    sim.clock.SetMillisecondsPerTick(periodMs);
    if (hold != 0) {
      ASSERT_EQ(Ioctl(IOCTL_SET_HOLD_BUTTONS, &hold, sizeof hold), kResultSuccess);
    }
    table_.record[4] = Record({{kA}});
    table_.record[5] = Record({{kB}});
    shifted_ = TimedMacroSet{};
    for (const auto& [button, macro] : shifted) {
      shifted_.present = static_cast<std::uint8_t>(shifted_.present | (1u << button));
      shifted_.macro[button] = macro;
    }
    modes_ = modes != nullptr ? *modes : ButtonModes{};
    sendModes_ = modes != nullptr || !shifted.empty();
    SendAll();
    Enable(1);
  }
  void SendAll() {
    if (sendModes_) {
      ShiftSetControl control;
      BuildShiftSetControl(modes_, shifted_, table_, control);
      ASSERT_EQ(Ioctl(IOCTL_SET_SHIFT_SET, &control, sizeof control), kResultSuccess);
    }
    SendTable(table_);
  }
  // The key-downs of `key` forced so far, as ticks from `t0`.
  std::vector<std::uint32_t> DownsOf(std::uint8_t key, std::uint32_t t0 = 0) const {
    std::vector<std::uint32_t> out;
    for (const Pass& p : PassesFrom(t0)) {
      for (std::uint8_t k : p.keys) {
        if (k == key) {
          out.push_back(p.tick);
        }
      }
    }
    return out;
  }
  // Whether `key` is down after every pass so far.
  bool Down(std::uint8_t key) const {
    bool down = false;
    for (const Pass& p : Passes()) {
      for (std::uint8_t k : p.keys) {
        if ((k & 0x7F) == key) {
          down = (k & 0x80) == 0;
        }
      }
    }
    return down;
  }
  bool AllUp() const {
    for (int k = 1; k < 0x80; ++k) {
      if (Down(static_cast<std::uint8_t>(k))) {
        return false;
      }
    }
    std::uint32_t mouse = 0;
    for (const auto& m : sim.keys.mouse()) {
      mouse = (mouse & ~m.action.release) | m.action.press;
    }
    return mouse == 0;
  }
  // Ticks until playback is idle (at most `limit`).
  void PlayOut(std::uint32_t limit = 100000) {
    for (std::uint32_t i = 0; i < limit && !driver.PlaybackIdle(); ++i) {
      sim.clock.FireTick();
    }
  }
  std::uint32_t Press(std::uint32_t buttons) {
    PollButtons(buttons);
    return sim.clock.tick() + 1;  // the tick that takes the play up
  }

  MacroTable table_{};
  TimedMacroSet shifted_{};
  ButtonModes modes_{};
  bool sendModes_ = false;
};

ButtonModes OneMode(int set, int button, ButtonMode mode, std::uint32_t intervalMs = 0) {
  ButtonModes m{};
  m.entry[set][button] = MakeModeEntry(mode, intervalMs);
  return m;
}

TEST_F(Modes, TheShiftAtThePressChoosesTheSetForThatWholePress) {
  StartModes({{0, Macro({Step({kQ})})}});
  // Shift alone types nothing.
  driver.SetShift(true);
  PollButtons(0);
  sim.clock.FireTicks(30);
  EXPECT_TRUE(Passes().empty());

  // Shift before the press: the second set.
  Press(kButton1);
  sim.clock.FireTicks(30);
  EXPECT_EQ(DownsOf(kQ).size(), 1u);
  EXPECT_TRUE(DownsOf(kA).empty());
  // Let go of the shift while the button is held: its repeats stay the second set's.
  driver.SetShift(false);
  PastRepeatDelay();
  PollButtons(kButton1);
  sim.clock.FireTicks(30);
  EXPECT_EQ(DownsOf(kQ).size(), 2u);
  EXPECT_TRUE(DownsOf(kA).empty());
  PollButtons(0);

  // Shift pressed during a first-set press: still the first set's A, at the press and repeats.
  Press(kButton1);
  sim.clock.FireTicks(30);
  driver.SetShift(true);
  PastRepeatDelay();
  PollButtons(kButton1);
  sim.clock.FireTicks(30);
  EXPECT_EQ(DownsOf(kA).size(), 2u);
  EXPECT_EQ(DownsOf(kQ).size(), 2u);
  PollButtons(0);
  // And after the release, with the shift still down: the second set again.
  Press(kButton1);
  sim.clock.FireTicks(30);
  EXPECT_EQ(DownsOf(kQ).size(), 3u);
  PollButtons(0);
  // A button without a shifted macro plays nothing while shifted.
  Press(kButton2);
  sim.clock.FireTicks(30);
  PollButtons(0);
  EXPECT_TRUE(DownsOf(kB).empty());
  EXPECT_TRUE(AllUp());
}

TEST_F(Modes, ATableWithoutAShiftSetPlaysAsBeforeWhateverTheShift) {
  StartModes({});
  driver.SetShift(true);
  Press(kButton1);
  sim.clock.FireTicks(30);
  EXPECT_EQ(DownsOf(kA).size(), 1u);
}

TEST_F(Modes, TheShiftSetsTimedMacrosPlayWithTheirWaitsAndMouseSteps) {
  for (const std::uint32_t period : {1u, 7u}) {
    SCOPED_TRACE(period);
    sim.keys.Clear();
    const TimedMacro shifted =
        Macro({Step({kQ}, 100), Step({}, 0, kMouseLeft), Step({}, 50, 0, -2), Step({0x2A, kB})});
    StartModes({{0, shifted}}, nullptr, period);
    driver.SetShift(true);
    const std::uint32_t t0 = Press(kButton1);
    PlayOut();
    PollButtons(0);
    // Q down at once, up 8 ticks later; the click after Q's wait; the wheel; Shift+B.
    const std::uint32_t wait = WaitTicks(100, period);
    EXPECT_EQ(DownsOf(kQ, t0), (std::vector<std::uint32_t>{0}));
    ASSERT_EQ(sim.keys.mouse().size(), 3u);
    EXPECT_EQ(sim.keys.mouse()[0].tick - t0, 8 + 3 + wait);
    EXPECT_EQ(sim.keys.mouse()[0].action.press, kMouseLeft);
    EXPECT_EQ(sim.keys.mouse()[1].action.release, kMouseLeft);
    EXPECT_EQ(sim.keys.mouse()[2].action.wheel, -2);
    EXPECT_EQ(DownsOf(kB, t0),
              (std::vector<std::uint32_t>{8 + 3 + wait + 8 + 3 + 3 + WaitTicks(50, period)}));
    EXPECT_TRUE(DownsOf(kA).empty());
    EXPECT_TRUE(AllUp());
    driver.SetShift(false);
    driver.ControlProc(kSysDynamicDeviceExit, nullptr);
  }
}

TEST_F(Modes, AHoldStrandsNothingWhenTheShiftChangesDuringIt) {
  // Button 1 holds in set 0 (issue 30's choice, no modes sent); the shift set's button 1 holds too.
  ButtonModes modes = OneMode(0, 0, ButtonMode::kHold);
  modes.entry[1][0] = MakeModeEntry(ButtonMode::kHold);
  StartModes({{0, Macro({Step({kQ})})}}, &modes);
  Press(kButton1);
  sim.clock.FireTicks(30);
  EXPECT_TRUE(Down(kA));
  driver.SetShift(true);
  PollButtons(kButton1);
  sim.clock.FireTicks(30);
  EXPECT_TRUE(Down(kA));
  EXPECT_FALSE(Down(kQ));
  PollButtons(0);  // the first set's chord comes up at the release, shift or not
  EXPECT_FALSE(Down(kA));
  Press(kButton1);
  sim.clock.FireTicks(30);
  EXPECT_TRUE(Down(kQ));
  driver.SetShift(false);
  PollButtons(kButton1);
  sim.clock.FireTicks(30);
  PollButtons(0);
  EXPECT_TRUE(AllUp());
  EXPECT_EQ(DownsOf(kA).size(), 1u);
  EXPECT_EQ(DownsOf(kQ).size(), 1u);
}

// Each mode of button 1 through a press, 1000 ms held with the agent's polls every 124 ms, the
// release and 1000 ms more; the toggles then through a second press.
TEST_F(Modes, EachModeThroughPressHoldAndRelease) {
  struct Case {
    const char* what;
    ButtonMode mode;
    std::uint32_t intervalMs;
    std::vector<std::uint32_t> downs;  // A's key-downs, ticks from the press
    bool downAtRelease;                // A down just before the release
    bool downAfter;                    // A down 1000 ms after the release
  };
  const Case cases[] = {
      // The polls repeat a tap after 250 ms, at each poll the play is free for.
      // The last play is still down at the release and comes up as a tap's.
      {"tap", ButtonMode::kTap, 0, {0, 372, 496, 620, 744, 868, 992}, true, false},
      {"hold", ButtonMode::kHold, 0, {0}, true, false},
      {"repeat 100 ms",
       ButtonMode::kRepeat,
       100,
       {0, 100, 200, 300, 400, 500, 600, 700, 800, 900},
       false,
       false},
      {"toggle hold", ButtonMode::kToggleHold, 0, {0}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sim.keys.Clear();
    const ButtonModes modes = OneMode(0, 0, c.mode, c.intervalMs);
    StartModes({}, &modes);
    const std::uint32_t t0 = Press(kButton1);
    for (int poll = 0; poll < 8; ++poll) {
      sim.clock.FireTicks(124);
      PollButtons(kButton1);
    }
    sim.clock.FireTicks(1000 - 8 * 124);
    EXPECT_EQ(Down(kA), c.downAtRelease);
    PollButtons(0);
    sim.clock.FireTicks(1000);
    EXPECT_EQ(DownsOf(kA, t0), c.downs);
    EXPECT_EQ(Down(kA), c.downAfter);
    // The second press: a toggle ends and plays nothing; the rest play once more.
    PollButtons(kButton1);
    sim.clock.FireTicks(30);
    PollButtons(0);
    sim.clock.FireTicks(300);
    EXPECT_EQ(DownsOf(kA, t0).size(), c.downs.size() + (c.mode == ButtonMode::kToggleHold ? 0 : 1));
    EXPECT_TRUE(AllUp());
    EXPECT_TRUE(driver.PlaybackIdle());
    driver.ControlProc(kSysDynamicDeviceExit, nullptr);
  }
}

TEST_F(Modes, AToggleRepeatPlaysFromOnePressToTheNextAndSleepsBetween) {
  const ButtonModes modes = OneMode(0, 1, ButtonMode::kToggleRepeat, 1000);
  StartModes({}, &modes);
  const std::uint32_t t0 = Press(kButton2);
  sim.clock.FireTicks(30);
  PollButtons(0);
  // Between plays nothing but the count runs: the host may sleep through all of it but the tick
  // of the next place.
  EXPECT_FALSE(driver.PlaybackIdle());
  const std::uint32_t idle = driver.IdleTicks();
  EXPECT_EQ(sim.clock.tick() + idle + 1, t0 + 1000);
  // The host sleeps through them: their time passes, unticked.
  const auto sleep = [&](std::uint32_t ticks) {
    driver.SkipTicks(ticks);
    sim.clock.AdvanceMilliseconds(ticks);
  };
  sleep(idle);
  sim.clock.FireTick();
  EXPECT_EQ(DownsOf(kB).size(), 2u);
  for (int i = 0; i < 3; ++i) {
    sim.clock.FireTicks(30);
    EXPECT_GT(driver.IdleTicks(), 900u);
    sleep(driver.IdleTicks());
    sim.clock.FireTick();
  }
  EXPECT_EQ(DownsOf(kB).size(), 5u);
  PollButtons(kButton2);  // the next press ends it
  sim.clock.FireTicks(30);
  PollButtons(0);
  sim.clock.FireTicks(3000);
  EXPECT_EQ(DownsOf(kB).size(), 5u);
  EXPECT_TRUE(driver.PlaybackIdle());
  EXPECT_TRUE(AllUp());
}

// Repeats at a game's key timing land on the tick nearest to their place, for a minute of plays.
TEST_F(Modes, RepeatPlacesStayWithinATickOfTheirTimeWithoutDrift) {
  for (const std::uint32_t period : {7u, 13u}) {
    for (const std::uint32_t interval : {25u, 100u, 333u}) {
      SCOPED_TRACE(std::to_string(period) + " ms ticks, every " + std::to_string(interval));
      sim.keys.Clear();
      const ButtonModes modes = OneMode(0, 0, ButtonMode::kToggleRepeat, interval);
      StartModes({}, &modes, period);
      const std::uint32_t t0 = Press(kButton1);
      PollButtons(0);
      sim.clock.FireTicks(60000 / period);
      const std::vector<std::uint32_t> downs = DownsOf(kA, t0);
      driver.ControlProc(kSysDynamicDeviceExit, nullptr);
      // A one-chord play takes 9 ticks to the next take-up: a shorter interval plays back to back.
      const std::uint32_t playTicks = 9;
      if (WaitTicks(interval, period) < playTicks) {
        ASSERT_EQ(downs.size(), 60000 / period / playTicks + 1);
        for (std::size_t k = 0; k < downs.size(); ++k) {
          EXPECT_EQ(downs[k], k * playTicks);
        }
        continue;
      }
      ASSERT_EQ(downs.size(), (60000 / period * period + interval - 1) / interval);
      for (std::size_t k = 0; k < downs.size(); ++k) {
        const double place = static_cast<double>(k * interval);
        const double at = static_cast<double>(downs[k] * period);
        EXPECT_LE(std::abs(at - place), period / 2.0 + 0.01) << "play " << k;
      }
    }
  }
}

// A toggle or a repeat, of a ten-step record or a timed macro in its wait or with a click held,
// ends with nothing down and nothing more played at each of the ends.
TEST_F(Modes, EveryEndLetsGoOfEveryModeAndStopsItsPlays) {
  struct End {
    const char* what;
    std::function<void()> end;
  };
  const End ends[] = {
      {"new table", [&] { SendTable(table_); }},
      {"output off", [&] { Enable(0); }},
      {"controller lost",
       [&] {
         sim.port.SetAxisReads(0, PortModel::kNeverRunsOut);
         PollRecord record{};
         sim.joystick().poll(sim.joystick().context, kPollTwoAxes, &record);
       }},
      {"driver stop", [&] { driver.ControlProc(kSysDynamicDeviceExit, nullptr); }},
  };
  struct Kind {
    const char* what;
    ButtonMode mode;
    bool shifted;
    TimedMacro macro;  // of the shift set's button 1 when `shifted`
  };
  const Kind kinds[] = {
      {"hold", ButtonMode::kHold, false, {}},
      {"toggle hold", ButtonMode::kToggleHold, false, {}},
      {"repeat", ButtonMode::kRepeat, false, {}},
      {"toggle repeat", ButtonMode::kToggleRepeat, false, {}},
      {"shifted toggle hold of a click", ButtonMode::kToggleHold, true,
       Macro({Step({kQ}, 0, kMouseLeft)})},
      {"shifted toggle repeat in a wait", ButtonMode::kToggleRepeat, true,
       Macro({Step({kQ}, 3000), Step({kB})})},
  };
  for (const Kind& k : kinds) {
    for (const End& e : ends) {
      SCOPED_TRACE(std::string(k.what) + ", " + e.what);
      sim.keys.Clear();
      sim.port.SetAxisReads(0, 100);
      const ButtonModes modes = OneMode(k.shifted ? 1 : 0, 0, k.mode, 100);
      std::vector<std::pair<int, TimedMacro>> shifted;
      if (k.shifted) {
        shifted.push_back({0, k.macro});
      }
      StartModes(shifted, &modes);
      driver.SetShift(k.shifted);
      Press(kButton1);
      sim.clock.FireTicks(5);  // the chord (or the click) down
      e.end();
      sim.clock.FireTicks(30);  // a ten-step record's chord plays out after output off
      EXPECT_TRUE(AllUp());
      const std::size_t passes = Passes().size() + sim.keys.mouse().size();
      sim.clock.FireTicks(5000);
      EXPECT_EQ(Passes().size() + sim.keys.mouse().size(), passes) << "played on after the end";
      EXPECT_TRUE(driver.PlaybackIdle());
      EXPECT_EQ(driver.modes().toggleHeld | driver.modes().toggleRepeat, 0u);
      driver.SetShift(false);
      driver.ControlProc(kSysDynamicDeviceExit, nullptr);
      sim.port.SetAxisReads(0, 100);
    }
  }
}

TEST_F(Modes, APressThatCanPlayNothingStartsNoRepeatOrToggle) {
  ButtonModes modes = OneMode(0, 0, ButtonMode::kToggleRepeat, 100);
  modes.entry[1][1] = MakeModeEntry(ButtonMode::kRepeat, 100);
  StartModes({{0, Macro({Step({kQ})})}}, &modes);
  Enable(0);
  Press(kButton1);  // output off: nothing is queued
  PollButtons(0);
  EXPECT_TRUE(driver.PlaybackIdle());
  Enable(1);
  driver.SetShift(true);
  Press(kButton2);  // the shift set's button 2 has no macro
  sim.clock.FireTicks(300);
  EXPECT_TRUE(driver.PlaybackIdle());
  EXPECT_TRUE(Passes().empty());
  PollButtons(0);
}

TEST_F(Modes, ADamagedOrUnmatchedShiftSetLeavesTheHoldChoicesAndNoShift) {
  ShiftSetControl control;
  TimedMacroSet shifted{};
  shifted.present = 1;
  shifted.macro[0] = Macro({Step({kQ})});
  const ButtonModes modes = OneMode(0, 0, ButtonMode::kToggleHold);
  Start();
  table_.record[4] = Record({{kA}});
  BuildShiftSetControl(modes, shifted, table_, control);
  control.modes.entry[0][3].mode = 7;  // damaged
  EXPECT_EQ(Ioctl(IOCTL_SET_SHIFT_SET, &control, sizeof control), kResultInvalidParameter);
  EXPECT_EQ(Ioctl(IOCTL_SET_SHIFT_SET, &control, sizeof control - 1), kResultInvalidParameter);
  const std::uint32_t hold = kButton1;
  ASSERT_EQ(Ioctl(IOCTL_SET_HOLD_BUTTONS, &hold, sizeof hold), kResultSuccess);
  SendTable(table_);
  Enable(1);
  driver.SetShift(true);
  Press(kButton1);
  sim.clock.FireTicks(30);
  EXPECT_TRUE(Down(kA)) << "the hold choice, the first set";
  PollButtons(0);
  EXPECT_FALSE(Down(kA));

  // Sound, but sent for another table: the same.
  BuildShiftSetControl(modes, shifted, MacroTable{}, control);
  ASSERT_EQ(Ioctl(IOCTL_SET_SHIFT_SET, &control, sizeof control), kResultSuccess);
  SendTable(table_);
  Press(kButton1);
  sim.clock.FireTicks(30);
  PollButtons(0);
  EXPECT_TRUE(DownsOf(kQ).empty());
  EXPECT_EQ(DownsOf(kA).size(), 2u);
  EXPECT_TRUE(AllUp());
}

}  // namespace
