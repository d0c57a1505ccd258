// Ticks tried at every point where the driver touches the platform: none may run masked, and none
// may see a table replacement or a reset half done.
#include "driver_fixture.h"

namespace {

using Masking = DriverTest;

// The poll's sampling loop and its trigger hand-over run masked: a tick tried at any port read
// after the button read, or right after a mask, is refused.
TEST_F(Masking, NoTickRunsInsideAPoll) {
  StartWith(4, Record({{0x1E}}));
  for (int axis = 0; axis < 4; ++axis) {
    sim.port.SetAxisReads(axis, 50 + 10 * axis);
  }
  std::uint32_t ranAtRead = 0;
  std::uint32_t ranAtMask = 0;
  sim.SetHook([&](SimEvent event) {
    if (event == SimEvent::kPortRead) {
      ranAtRead += sim.clock.FireTick() ? 1 : 0;
    }
    if (event == SimEvent::kMask) {
      ranAtMask += sim.clock.FireTick() ? 1 : 0;
    }
  });
  ASSERT_EQ(PollButtons(0x1), 1u);
  EXPECT_EQ(ranAtRead, 1u);  // only the unmasked button read
  EXPECT_EQ(ranAtMask, 0u);
  EXPECT_EQ(sim.clock.refusedFires(), sim.maskedReads() + 2);  // sample and scan each masked once
  EXPECT_GT(sim.maskedReads(), 80u);
  EXPECT_FALSE(sim.clock.masked());
}

// A record queued under the old table must not be taken up by a tick that slips in anywhere in
// the replacement, and a tick must never play the old record's index from the new table.
TEST_F(Masking, TableReplacementIsIndivisible) {
  StartWith(4, Record({{0x1E}}));
  PollButtons(0x1);
  ASSERT_EQ(driver.state().pendingRecord, 4);
  std::uint32_t ran = 0;
  sim.SetHook([&](SimEvent) { ran += sim.clock.FireTick() ? 1 : 0; });
  MacroTable table{};
  table.record[4] = Record({{0x30}});
  const std::uint32_t refusedBefore = sim.clock.refusedFires();
  SendTable(table);
  EXPECT_GT(sim.clock.refusedFires(), refusedBefore);  // tried inside, refused
  EXPECT_EQ(ran, 1u);                                  // the one after the final restore
  sim.SetHook(nullptr);
  sim.clock.FireTicks(20);
  EXPECT_TRUE(Passes().empty());  // nothing was left queued or playing
}

// Mid-chord: the key-up of the held chord comes from the old table, with no tick in between,
// and nothing of the new table plays without a fresh press.
TEST_F(Masking, MidChordReplacementReleasesFromTheOldTable) {
  StartWith(4, Record({{0x1D, 0x2E}, {0x1E}}));
  PollButtons(0x1);
  sim.clock.FireTicks(4);
  std::uint32_t ranInside = 0;
  bool inside = false;
  sim.SetHook([&](SimEvent event) {
    if (event == SimEvent::kForceKeys || (inside && event == SimEvent::kMask)) {
      ranInside += sim.clock.FireTick() ? 1 : 0;
    }
  });
  MacroTable table{};
  table.record[4] = Record({{0x30}, {0x31}});
  inside = true;
  SendTable(table);
  inside = false;
  EXPECT_EQ(ranInside, 0u);
  sim.SetHook(nullptr);
  sim.clock.FireTicks(30);
  const std::vector<Pass> passes = Passes();
  ASSERT_EQ(passes.size(), 2u);
  EXPECT_EQ(passes[1].keys, (Bytes{0x9D, 0xAE}));
  EXPECT_EQ(passes[1].tick, passes[0].tick + 3);
}

// The reset alone, as a configuration start runs it, is not overtaken by a tick either.
TEST_F(Masking, ResetIsNotOvertakenByATick) {
  StartWith(4, Record({{0x1E}}));
  PollButtons(0x1);
  std::uint32_t ran = 0;
  sim.SetHook([&](SimEvent event) {
    if (event == SimEvent::kMask) {
      ran += sim.clock.FireTick() ? 1 : 0;
    }
  });
  driver.ResetPlayback();
  EXPECT_EQ(ran, 0u);
  sim.SetHook(nullptr);
  sim.clock.FireTicks(20);
  EXPECT_TRUE(Passes().empty());
}

}  // namespace
