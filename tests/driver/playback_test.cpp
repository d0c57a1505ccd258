#include "driver_fixture.h"

namespace {

using Playback = DriverTest;

// A chord goes down at its step's start and up 8 ticks later; the next step starts 3 ticks after
// that, so steps begin 11 apart. The record is dropped in the tick of its last key-up: one step
// ends at tick 8, hence 9 ticks.
struct PlayCase {
  const char* name;
  MacroRecord record;
  std::vector<Pass> expected;  // ticks counted from the tick that takes the record up
  std::uint32_t ticksToIdle;   // ticks, from T0 on, until the record is dropped
};

MacroRecord WithStepCount(MacroRecord r, std::uint8_t n) {
  r.stepCount = n;
  return r;
}

MacroRecord WithKeyCount(MacroRecord r, int step, std::uint8_t k) {
  r.keyCount[step] = k;
  return r;
}

MacroRecord TenSteps() {
  MacroRecord r{};
  r.stepCount = 10;
  for (int j = 0; j < kMaxSteps; ++j) {
    r.keyCount[j] = 1;
    r.slot[j][0] = static_cast<std::uint8_t>(0x10 + j);
  }
  return r;
}

std::vector<Pass> TenStepPasses() {
  std::vector<Pass> out;
  for (std::uint32_t j = 0; j < 10; ++j) {
    const std::uint8_t code = static_cast<std::uint8_t>(0x10 + j);
    out.push_back({j == 0 ? 0 : 11 * j, {code}});
    out.push_back({11 * j + 8, {static_cast<std::uint8_t>(code | 0x80)}});
  }
  return out;
}

const Bytes kEight = {0x1D, 0x38, 0x2A, 0x1E, 0x1F, 0x20, 0x21, 0x22};

std::vector<PlayCase> PlayCases() {
  return {
      {"Chord", Record({{0x1D, 0x2E}}), {{0, {0x1D, 0x2E}}, {8, {0x9D, 0xAE}}}, 9},
      {"ThreeStepsTiming",
       Record({{0x1D, 0x2E}, {0x1E}, {0x30}}),
       {{0, {0x1D, 0x2E}},
        {8, {0x9D, 0xAE}},
        {11, {0x1E}},
        {19, {0x9E}},
        {22, {0x30}},
        {30, {0xB0}}},
       31},
      {"ExtendedKey", Record({{0xE0, 0x1D}}), {{0, {0xE0, 0x1D}}, {8, {0xE0, 0x9D}}}, 9},
      {"StoredBreakCodes", Record({{0x9D, 0xAE}}), {{0, {0x1D, 0x2E}}, {8, {0x9D, 0xAE}}}, 9},
      // 0x60 names no key, and its break code would be the prefix, which would take the next
      // key's break with it (found by the driver fuzz target): it goes out as it is both times.
      {"NoKeyBeforeAKey", Record({{0x60, 0x1E}}), {{0, {0x60, 0x1E}}, {8, {0x60, 0x9E}}}, 9},
      {"NoKeyStoredAsBreak",
       Record({{0xE0 & 0x7F, 0x00}, {0x1E}}),
       {{0, {0x60, 0x00}}, {8, {0x60, 0x80}}, {11, {0x1E}}, {19, {0x9E}}},
       20},
      {"EmptyMiddleStep",
       Record({{0x1E}, {}, {0x30}}),
       {{0, {0x1E}}, {8, {0x9E}}, {12, {0x30}}, {20, {0xB0}}},
       21},
      {"EmptyFirstStep", Record({{}, {0x1E}}), {{3, {0x1E}}, {11, {0x9E}}}, 12},
      {"StepCountZero", WithStepCount(Record({{0x1E}}), 0), {}, 1},
      {"StepCountBit7Ignored",
       WithStepCount(Record({{0x1E}}), 0x81),
       {{0, {0x1E}}, {8, {0x9E}}},
       9},
      {"KeyCountAboveEightPlaysSlot",
       WithKeyCount(Record({kEight}), 0, 12),
       {{0, kEight}, {8, {0x9D, 0xB8, 0xAA, 0x9E, 0x9F, 0xA0, 0xA1, 0xA2}}},
       9},
      {"TenSteps", TenSteps(), TenStepPasses(), 11 * 9 + 9},
      // Step counts beyond the ten slots play as ten: nothing past the record is read.
      {"StepCountAboveTen", WithStepCount(TenSteps(), 0x7F), TenStepPasses(), 11 * 9 + 9},
  };
}

TEST_F(Playback, PlaysRecordWithItsTiming) {
  for (const PlayCase& c : PlayCases()) {
    SCOPED_TRACE(c.name);
    sim.keys.Clear();
    StartWith(4, c.record);
    ASSERT_EQ(PollButtons(0x1), 1u);
    ASSERT_EQ(driver.state().pendingRecord, 4);
    const std::uint32_t t0 = sim.clock.tick() + 1;
    sim.clock.FireTicks(c.ticksToIdle - 1);
    // Either field may hold the record: with a step count of 0 no tick has fired yet, so it is
    // still only pending.
    EXPECT_TRUE(driver.state().currentRecord != kNoRecord ||
                driver.state().pendingRecord != kNoRecord);
    sim.clock.FireTick();
    EXPECT_EQ(driver.state().currentRecord, kNoRecord);
    EXPECT_EQ(driver.state().stepIndex, 0);
    sim.clock.FireTicks(40);
    EXPECT_EQ(PassesFrom(t0), c.expected);
    driver.ControlProc(kSysDynamicDeviceExit, nullptr);
    PollButtons(0);  // let go, so that the next case presses afresh
  }
}

TEST_F(Playback, HeldButtonQueuesAgainAndStartsTheTickAfterTheEnd) {
  StartWith(4, Record({{0x1E}}));
  PollButtons(0x1);
  const std::uint32_t t0 = sim.clock.tick() + 1;
  sim.clock.FireTicks(2);
  // Fires no tick, so the first copy is still playing when the next poll queues the second.
  PastRepeatDelay();
  PollButtons(0x1);  // still down: queued while the first copy plays
  sim.clock.FireTicks(20);
  EXPECT_EQ(PassesFrom(t0),
            (std::vector<Pass>{{0, {0x1E}}, {8, {0x9E}}, {9, {0x1E}}, {17, {0x9E}}}));
}

// Each poll queues one record. The first raises both triggers but plays button 1; button 2's
// trigger stands until the next round. In round 3 the delay has passed for both again, and the
// turn must still go to button 2.
TEST_F(Playback, TwoHeldButtonsAreServedInTurn) {
  Start();
  MacroTable table{};
  table.record[4] = Record({{0x1E}});
  table.record[5] = Record({{0x30}});
  SendTable(table);
  Enable(1);
  std::vector<std::uint8_t> played;
  for (int round = 0; round < 4; ++round) {
    if (round >= 2) {
      PastRepeatDelay();  // the second round takes the other press's standing trigger
    }
    PollButtons(0x3);
    sim.keys.Clear();
    sim.clock.FireTicks(10);
    ASSERT_FALSE(sim.keys.entries().empty());
    played.push_back(sim.keys.entries()[0].keys[0]);
  }
  EXPECT_EQ(played, (Bytes{0x1E, 0x30, 0x1E, 0x30}));
}

TEST_F(Playback, EnableGatesOnlyNewQueuing) {
  StartWith(4, Record({{0x1E}}));
  PollButtons(0x1);
  Enable(0);  // the record already queued still plays
  sim.clock.FireTicks(10);
  EXPECT_EQ(Passes().size(), 2u);
  PollButtons(0x1);
  sim.clock.FireTicks(10);
  EXPECT_EQ(Passes().size(), 2u);
  Enable(2);  // any non-zero value switches output on
  // The button has been down since the first poll, so only a repeat can queue its record again.
  PastRepeatDelay();
  PollButtons(0x1);
  sim.clock.FireTicks(10);
  EXPECT_EQ(Passes().size(), 4u);
}

// Buttons 1 to 8 raise records 4 to 11; the four pressed here reach records 4 to 7, which are left
// empty.
TEST_F(Playback, RecordsOutsideFourToElevenNeverPlay) {
  Start();
  MacroTable table{};
  for (int r = 0; r < kMacroRecords; ++r) {
    if (r < 4 || r > 11) {
      table.record[r] = Record({{0x1E}});
    }
  }
  SendTable(table);
  Enable(1);
  for (int round = 0; round < 3; ++round) {
    PollButtons(0xF);
    sim.clock.FireTicks(20);
  }
  EXPECT_TRUE(Passes().empty());
}

// The two chords make four passes, at ticks 0, 8, 11 and 19. A count that stays at 4 shows that a
// short pass is not sent again.
TEST_F(Playback, KeyboardTakingFewerBytesDoesNotStopPlayback) {
  StartWith(4, Record({{0x1D, 0x2E}, {0x1E}}));
  sim.keys.SetNotTaken(1);
  PollButtons(0x1);
  sim.clock.FireTicks(25);
  EXPECT_EQ(Passes().size(), 4u);
  sim.clock.FireTicks(25);
  EXPECT_EQ(Passes().size(), 4u);  // and then it ended
}

}  // namespace
