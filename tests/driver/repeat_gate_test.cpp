// One play per tap: a press plays at once, polls within the repeat delay raise nothing, held
// buttons repeat after it, two held buttons alternate.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "driver/repeat_gate.h"
#include "tests/driver/driver_fixture.h"

namespace {

// A tap or a hold of button 1 (and optionally button 2 with it), run millisecond by millisecond:
// the host's own poll at the press and at the release, someone else's poll every `everyMs` from
// `firstPollMs` after the press, and the 1 ms tick. Returns the first key of every key-down pass.
struct PressRun {
  std::uint32_t holdMs;
  std::uint32_t everyMs;      // 0: no other polls
  std::uint32_t firstPollMs;  // after the press
  std::uint32_t buttons = 0x1;
  std::uint32_t startMs = 0;  // the clock's reading before the run
};

std::vector<std::uint8_t> Play(const PressRun& r) {
  SimPlatform sim;
  JoystickDriver driver(sim);
  driver.ControlProc(kSysDynamicDeviceInit, nullptr);
  MacroTable table{};
  table.record[4] = Record({{0x1E}});
  table.record[5] = Record({{0x30}});
  DeviceIoRequest send{IOCTL_SET_MACRO_TABLE, &table, sizeof table, nullptr, 0, nullptr, 0};
  driver.DeviceIoControl(send);
  const std::uint32_t on = 1;
  DeviceIoRequest enable{IOCTL_SET_MACRO_ENABLE, &on, sizeof on, nullptr, 0, nullptr, 0};
  driver.DeviceIoControl(enable);
  sim.clock.AdvanceMilliseconds(r.startMs);
  auto poll = [&](std::uint32_t down) {
    sim.port.SetButtons(down);
    PollRecord record{};
    sim.joystick().poll(sim.joystick().context, kPollTwoAxes, &record);
    EXPECT_EQ(record.buttons, down) << "the answer shows the buttons as they are";
  };
  constexpr std::uint32_t kPressAt = 5;
  const std::uint32_t releaseAt = kPressAt + r.holdMs;
  std::uint32_t down = 0;
  for (std::uint32_t t = 0; t < releaseAt + 300; ++t) {
    if (t == kPressAt || t == releaseAt) {
      down = t == kPressAt ? r.buttons : 0;
      poll(down);
    }
    if (r.everyMs != 0 && t >= kPressAt + r.firstPollMs &&
        (t - kPressAt - r.firstPollMs) % r.everyMs == 0) {
      poll(down);
    }
    sim.clock.FireTick();
  }
  std::vector<std::uint8_t> downs;
  for (const Pass& p : PassesOf(sim.keys.entries())) {
    if ((p.keys[0] & 0x80) == 0) {
      downs.push_back(p.keys[0]);
    }
  }
  return downs;
}

TEST(RepeatGate, ATapShorterThanTheRepeatDelayPlaysOnceWhereverThePollsFall) {
  constexpr std::uint32_t kAgentMs = 124;
  constexpr std::uint32_t kGameMs = 16;
  for (std::uint32_t hold : {1u, 30u, 80u, 150u, 249u}) {
    for (std::uint32_t every : {kAgentMs, kGameMs}) {
      for (std::uint32_t first = 0; first < every; ++first) {
        SCOPED_TRACE(testing::Message() << "hold " << hold << " ms, polls every " << every
                                        << " ms from " << first << " ms after the press");
        EXPECT_EQ(Play({hold, every, first}).size(), 1u);
      }
    }
  }
}

TEST(RepeatGate, AHeldButtonRepeatsAtThePollsFromTheRepeatDelayOn) {
  struct Case {
    PressRun run;
    std::size_t plays;
  };
  const Case cases[] = {
      // Agent polls at +10, +134, +258, +382: the last two repeat.
      {{400, 124, 10}, 3},
      // At +100, +224, +348: only +348 is past the delay.
      {{400, 124, 100}, 2},
      // A poll exactly at the delay repeats; one a millisecond before does not.
      {{300, 250, 250}, 2},
      {{300, 249, 249}, 1},
      // A game's polls every 16 ms: +256 to +384 repeat, each after the copy before has ended.
      {{400, 16, 0}, 10},
      // No one else polls: the host's own polls alone never repeat.
      {{2000, 0, 0}, 1},
      // The clock wraps during the hold.
      {{400, 124, 10, 0x1, 0xFFFFFF00u}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "hold " << c.run.holdMs << " ms, polls every "
                                    << c.run.everyMs << " ms from " << c.run.firstPollMs);
    EXPECT_EQ(Play(c.run).size(), c.plays);
  }
}

TEST(RepeatGate, TwoButtonsPressedTogetherEachPlayOnceThenAlternate) {
  // Both at once: the scan queues record 4, the other press's trigger stands until the slot is
  // free and the next poll (within the delay) finds it.
  EXPECT_EQ(Play({100, 16, 0, 0x3}), (std::vector<std::uint8_t>{0x1E, 0x30}));
  const std::vector<std::uint8_t> held = Play({700, 16, 0, 0x3});
  ASSERT_GE(held.size(), 6u);
  for (std::size_t i = 0; i < held.size(); ++i) {
    EXPECT_EQ(held[i], i % 2 == 0 ? 0x1E : 0x30) << "play " << i;
  }
}

TEST(RepeatGate, AStandingTriggerIsKeptWithinTheDelayAndDroppedOnRelease) {
  RepeatGate gate;
  // Pressed: raised. Within the delay: a trigger not yet taken stays, a taken one is not raised.
  EXPECT_EQ(GateTriggers(gate, 0x1, 0, 1000), 0x10u);
  EXPECT_EQ(GateTriggers(gate, 0x1, 0x10, 1100), 0x10u);
  EXPECT_EQ(GateTriggers(gate, 0x1, 0, 1200), 0u);
  // Released before it was taken: gone, as before.
  EXPECT_EQ(GateTriggers(gate, 0x0, 0x10, 1210), 0u);
  // Pressed again: a new press, raised at once.
  EXPECT_EQ(GateTriggers(gate, 0x1, 0, 1220), 0x10u);
}

}  // namespace
