// Keys held while the button is held: the last chord of a holding button stays down from its
// press to its release, and nothing held is left down by a release, a new table, output switched
// off, a lost controller, a stop or a new choice.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/driver/driver_fixture.h"

namespace {

constexpr std::uint32_t kButton1 = 0x1;
constexpr std::uint32_t kButton2 = 0x2;

class Hold : public DriverTest {
 protected:
  void SetHold(std::uint32_t buttons) {
    ASSERT_EQ(Ioctl(IOCTL_SET_HOLD_BUTTONS, &buttons, sizeof buttons), kResultSuccess);
  }
  // Starts with `records` as records 4, 5, ..., the hold choice, and output on.
  void StartHolding(std::initializer_list<MacroRecord> records, std::uint32_t hold) {
    Start();
    SetHold(hold);
    MacroTable table{};
    int index = 4;
    for (const MacroRecord& r : records) {
      table.record[index++] = r;
    }
    SendTable(table);
    Enable(1);
  }
  // Back to a stopped driver with no button down and no passes, for the next case of a table.
  void Stopped() {
    if (sim.registered()) {
      driver.ControlProc(kSysDynamicDeviceExit, nullptr);
      sim.port.SetAxisReads(0, 0);
      PollButtons(0);
    }
    sim.keys.Clear();
  }
  // Presses `buttons` with a poll; returns the tick that takes the record up.
  std::uint32_t Press(std::uint32_t buttons) {
    PollButtons(buttons);
    return sim.clock.tick() + 1;
  }
  // The keys the passes left down, by make code (empty: every key that went down came up).
  std::vector<std::uint8_t> KeysLeftDown() const {
    std::vector<std::uint8_t> down;
    for (const Pass& p : Passes()) {
      for (const std::uint8_t b : p.keys) {
        if (b == kExtendedPrefix) {
          continue;
        }
        const std::uint8_t make = b & 0x7F;
        std::erase(down, make);
        if ((b & 0x80) == 0) {
          down.push_back(make);
        }
      }
    }
    return down;
  }
};

struct ReleaseCase {
  const char* name;
  MacroRecord record;
  std::uint32_t hold;          // the hold choice
  std::uint32_t releaseAfter;  // ticks from the take-up to the release's poll
  std::vector<Pass> expected;  // ticks counted from the take-up
};

std::vector<ReleaseCase> ReleaseCases() {
  const MacroRecord one = Record({{0x1E}});
  const MacroRecord three = Record({{0x1E}, {0x30}, {0x2E}});
  // Steps at 0/8, 11/19, 22/30 (down/up).
  const std::vector<Pass> threeAsTap = {{0, {0x1E}},  {8, {0x9E}},  {11, {0x30}},
                                        {19, {0xB0}}, {22, {0x2E}}, {30, {0xAE}}};
  std::vector<Pass> threeHeld(threeAsTap.begin(), threeAsTap.end() - 1);
  threeHeld.push_back({99, {0xAE}});
  return {
      {"OneStepHeldDownToTheRelease", one, kButton1, 100, {{0, {0x1E}}, {99, {0x9E}}}},
      {"OneStepReleasedWithinTheTapPlaysTheTap", one, kButton1, 3, {{0, {0x1E}}, {8, {0x9E}}}},
      {"OneStepReleasedAtTheTapsKeyUp", one, kButton1, 8, {{0, {0x1E}}, {8, {0x9E}}}},
      {"OneStepDownAtTheTapsKeyUpHolds", one, kButton1, 9, {{0, {0x1E}}, {8, {0x9E}}}},
      {"OneStepWithoutTheChoiceTaps", one, 0, 100, {{0, {0x1E}}, {8, {0x9E}}}},
      {"OneStepOtherButtonsChoiceTaps", one, kButton2, 100, {{0, {0x1E}}, {8, {0x9E}}}},
      {"ThreeStepsReleasedBeforeTheLast", three, kButton1, 15, threeAsTap},
      {"ThreeStepsReleasedDuringTheLast", three, kButton1, 25, threeAsTap},
      {"ThreeStepsReleasedAfterTheLast", three, kButton1, 100, threeHeld},
      {"TrailingEmptyStepHoldsTheLastChord",
       Record({{0x1E}, {0x30}, {}}),
       kButton1,
       100,
       {{0, {0x1E}}, {8, {0x9E}}, {11, {0x30}}, {99, {0xB0}}}},
      {"ExtendedChordHeld",
       Record({{0xE0, 0x1D, 0x2E}}),
       kButton1,
       50,
       {{0, {0xE0, 0x1D, 0x2E}}, {49, {0xE0, 0x9D, 0xAE}}}},
  };
}

TEST_F(Hold, PressLengthsStepsAndMomentsOfRelease) {
  for (const ReleaseCase& c : ReleaseCases()) {
    SCOPED_TRACE(c.name);
    Stopped();
    StartHolding({c.record}, c.hold);
    const std::uint32_t t0 = Press(kButton1);
    sim.clock.FireTicks(c.releaseAfter);
    PollButtons(0);
    sim.clock.FireTicks(60);
    EXPECT_EQ(PassesFrom(t0), c.expected);
    EXPECT_TRUE(driver.PlaybackIdle());
    EXPECT_EQ(driver.hold().heldButtons, 0u);
  }
}

TEST_F(Hold, HeldButtonDoesNotRepeatAtOtherPolls) {
  StartHolding({Record({{0x1E}})}, kButton1);
  const std::uint32_t t0 = Press(kButton1);
  for (int poll = 0; poll < 8; ++poll) {  // the agent's polls, a second in all
    sim.clock.FireTicks(124);
    sim.clock.AdvanceMilliseconds(124);
    PollButtons(kButton1);
  }
  sim.clock.FireTicks(10);
  PollButtons(0);
  EXPECT_EQ(PassesFrom(t0), (std::vector<Pass>{{0, {0x1E}}, {1001, {0x9E}}}));
}

TEST_F(Hold, TwoHeldButtonsHoldBothChords) {
  // Shift on button 1; Shift and W on button 2: Shift stays down until neither holds it.
  StartHolding({Record({{0x2A}}), Record({{0x2A, 0x11}})}, kButton1 | kButton2);
  const std::uint32_t t0 = Press(kButton1);
  sim.clock.FireTicks(20);
  Press(kButton1 | kButton2);
  sim.clock.FireTicks(20);
  EXPECT_EQ(driver.hold().heldButtons, kButton1 | kButton2);
  PollButtons(kButton2);  // button 1 up: Shift still held by button 2
  sim.clock.FireTicks(20);
  PollButtons(0);
  EXPECT_EQ(PassesFrom(t0), (std::vector<Pass>{{0, {0x2A}}, {20, {0x11}}, {59, {0xAA, 0x91}}}));
  EXPECT_TRUE(KeysLeftDown().empty());
}

// Pressed in the same poll, the second holding button is served as soon as the first holds, not
// at the next poll.
TEST_F(Hold, TwoHoldingButtonsPressedTogetherBothGoDownAtOnce) {
  StartHolding({Record({{0x11}}), Record({{0x1E}})}, kButton1 | kButton2);
  const std::uint32_t t0 = Press(kButton1 | kButton2);
  sim.clock.FireTicks(40);
  EXPECT_EQ(driver.hold().heldButtons, kButton1 | kButton2);
  PollButtons(0);
  EXPECT_EQ(PassesFrom(t0),
            (std::vector<Pass>{{0, {0x11}}, {9, {0x1E}}, {39, {0x91}}, {39, {0x9E}}}));
}

TEST_F(Hold, TwoHeldButtonsReleasedInPressOrder) {
  StartHolding({Record({{0x1E}}), Record({{0x30}})}, kButton1 | kButton2);
  const std::uint32_t t0 = Press(kButton1);
  sim.clock.FireTicks(20);
  Press(kButton1 | kButton2);
  sim.clock.FireTicks(20);
  PollButtons(kButton2);
  sim.clock.FireTicks(20);
  PollButtons(0);
  EXPECT_EQ(PassesFrom(t0),
            (std::vector<Pass>{{0, {0x1E}}, {20, {0x30}}, {39, {0x9E}}, {59, {0xB0}}}));
}

TEST_F(Hold, TapDuringHoldPlaysAndLeavesTheHeldKeysDown) {
  struct TapCase {
    const char* name;
    MacroRecord tap;
    std::vector<Pass> expected;  // from the hold's take-up
  };
  const std::vector<TapCase> cases = {
      {"OtherKeys", Record({{0x30}}), {{0, {0x1E}}, {20, {0x30}}, {28, {0xB0}}, {49, {0x9E}}}},
      // The tap's own A neither repeats nor lets go of the held A; its B plays.
      {"SharesTheHeldKey",
       Record({{0x1E, 0x30}}),
       {{0, {0x1E}}, {20, {0x30}}, {28, {0xB0}}, {49, {0x9E}}}},
      {"OnlyTheHeldKey", Record({{0x1E}}), {{0, {0x1E}}, {49, {0x9E}}}},
  };
  for (const TapCase& c : cases) {
    SCOPED_TRACE(c.name);
    Stopped();
    StartHolding({Record({{0x1E}}), c.tap}, kButton1);
    const std::uint32_t t0 = Press(kButton1);
    sim.clock.FireTicks(20);
    Press(kButton1 | kButton2);
    sim.clock.FireTicks(20);
    PollButtons(kButton1);  // the tap's button up, its play done
    sim.clock.FireTicks(10);
    EXPECT_EQ(driver.hold().heldButtons, kButton1);
    PollButtons(0);
    EXPECT_EQ(PassesFrom(t0), c.expected);
    EXPECT_TRUE(KeysLeftDown().empty());
  }
}

TEST_F(Hold, NothingHeldIsLeftDown) {
  struct EndCase {
    const char* name;
    std::function<void()> end;
    std::size_t passesAfter = 2;  // once the button, still held, is polled again and let go
  };
  const std::vector<EndCase> cases = {
      {"NewTable", [&] { SendTable(MacroTable{}); }},
      {"OutputOff", [&] { Enable(0); }},
      {"ControllerLost",
       [&] {
         sim.port.SetAxisReads(0, PortModel::kNeverRunsOut);
         EXPECT_EQ(PollButtons(kButton1), 0u) << "the poll fails";
       }},
      {"DriverStops", [&] { driver.ControlProc(kSysDynamicDeviceExit, nullptr); }},
      // Now a tap, the button still held repeats as a held tap does.
      {"NewHoldChoice", [&] { SetHold(0); }, 4},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    Stopped();
    StartHolding({Record({{0x1E}})}, kButton1);
    const std::uint32_t t0 = Press(kButton1);
    sim.clock.FireTicks(30);
    c.end();
    EXPECT_EQ(PassesFrom(t0), (std::vector<Pass>{{0, {0x1E}}, {29, {0x9E}}}));
    EXPECT_EQ(driver.hold().heldButtons, 0u);
    // Still held after the end: the key stays up (no second play, no second key-up).
    sim.clock.FireTicks(30);
    sim.clock.AdvanceMilliseconds(1000);
    PollButtons(kButton1);
    sim.clock.FireTicks(30);
    PollButtons(0);
    sim.clock.FireTicks(30);
    EXPECT_EQ(Passes().size(), c.passesAfter);
  }
}

TEST_F(Hold, AfterANewTableTheStillHeldButtonWaitsForItsNextPress) {
  StartHolding({Record({{0x1E}})}, kButton1);
  Press(kButton1);
  sim.clock.FireTicks(30);
  MacroTable table{};
  table.record[4] = Record({{0x30}});
  SetHold(kButton1);
  SendTable(table);
  PollButtons(kButton1);  // the agent's poll: the same press, not a new one
  sim.clock.FireTicks(30);
  ASSERT_EQ(Passes().size(), 2u);
  PollButtons(0);
  const std::uint32_t t1 = Press(kButton1);
  sim.clock.FireTicks(30);
  PollButtons(0);
  EXPECT_EQ(PassesFrom(t1).back(), (Pass{29, {0xB0}}));
  EXPECT_EQ(PassesFrom(t1)[2], (Pass{0, {0x30}}));
}

TEST_F(Hold, OutputOffBeforeTheLastChordEndsAsATap) {
  StartHolding({Record({{0x1E}})}, kButton1);
  const std::uint32_t t0 = Press(kButton1);
  sim.clock.FireTicks(3);
  Enable(0);  // the record plays on, as a tap
  sim.clock.FireTicks(30);
  EXPECT_EQ(PassesFrom(t0), (std::vector<Pass>{{0, {0x1E}}, {8, {0x9E}}}));
  EXPECT_EQ(driver.hold().heldButtons, 0u);
}

TEST_F(Hold, DerivedButtonIsNotReleasedByAPollWithoutAxes) {
  // Button 5 comes from axis 3 below half its centre: only a two-axis poll computes it.
  StartHolding({Record({}), Record({}), Record({}), Record({}), Record({{0x1E}})}, 0x10);
  PollRecord record{};
  sim.port.SetAxisReads(3, 100);
  sim.joystick().poll(sim.joystick().context, kPollTwoAxes, &record);  // takes the centre
  sim.port.SetAxisReads(3, 20);
  record = {};
  sim.joystick().poll(sim.joystick().context, kPollTwoAxes, &record);
  ASSERT_EQ(record.buttons & 0x10, 0x10u);
  sim.clock.FireTicks(20);
  ASSERT_EQ(driver.hold().heldButtons, 0x10u);
  PollButtons(0);  // a buttons-only poll: says nothing of button 5
  EXPECT_EQ(driver.hold().heldButtons, 0x10u);
  sim.port.SetAxisReads(3, 100);
  record = {};
  sim.joystick().poll(sim.joystick().context, kPollTwoAxes, &record);
  EXPECT_EQ(driver.hold().heldButtons, 0u);
  EXPECT_TRUE(KeysLeftDown().empty());
}

TEST_F(Hold, ControlTakesFourBytes) {
  Start();
  const std::uint32_t buttons = 0x3;
  EXPECT_EQ(Ioctl(IOCTL_SET_HOLD_BUTTONS, &buttons, 3), kResultBufferTooSmall);
  EXPECT_EQ(Ioctl(IOCTL_SET_HOLD_BUTTONS, nullptr, 0), kResultBufferTooSmall);
  EXPECT_EQ(driver.hold().holdButtons, 0u);
  const std::uint32_t wide = 0xFFFFFF03u;
  EXPECT_EQ(Ioctl(IOCTL_SET_HOLD_BUTTONS, &wide, 4), kResultSuccess);
  EXPECT_EQ(driver.hold().holdButtons, 0x3u) << "only buttons 1 to 8 play";
}

TEST(HoldKeys, LeaveOutHeldKeys) {
  HoldState hold;
  hold.heldButtons = 0x3;
  hold.heldCount[0] = 2;
  hold.heldKeys[0][0] = 0xE0;  // right Ctrl
  hold.heldKeys[0][1] = 0x1D;
  hold.heldCount[1] = 1;
  hold.heldKeys[1][0] = 0x2A;  // left Shift
  struct Case {
    const char* name;
    std::uint32_t keeping;
    Bytes in;
    Bytes out;
  };
  const std::vector<Case> cases = {
      {"NothingHeld", 0, {0xE0, 0x9D, 0xAA}, {0xE0, 0x9D, 0xAA}},
      {"ExtendedKeyLeftOut", 0x1, {0xE0, 0x9D, 0x9E}, {0x9E}},
      {"PlainKeyOfSameCodeStays", 0x1, {0x1D, 0x9E}, {0x1D, 0x9E}},
      {"ExtendedOfPlainHeldStays", 0x2, {0xE0, 0x2A}, {0xE0, 0x2A}},
      {"BothHeld", 0x3, {0x2A, 0xE0, 0x1D, 0x1E}, {0x1E}},
      {"AllLeftOut", 0x3, {0xAA}, {}},
      {"LonePrefixAtTheEndStays", 0x3, {0x1E, 0xE0}, {0x1E, 0xE0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::uint8_t out[8] = {};
    const std::uint32_t n = LeaveOutHeldKeys(hold, c.keeping, c.in.data(),
                                             static_cast<std::uint32_t>(c.in.size()), out);
    EXPECT_EQ(Bytes(out, out + n), c.out);
  }
}

}  // namespace
