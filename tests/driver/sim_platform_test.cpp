// The simulated platform's own promises that the driver tests and the simulator rely on.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "driver/sim/sim_platform.h"

namespace {

struct Renewing {
  ManualClock* clock;
  std::vector<std::uint32_t> ranAt;
};

// Renews itself from inside the tick, as the playback tick does.
void Renew(void* p) {
  auto* r = static_cast<Renewing*>(p);
  r->ranAt.push_back(r->clock->tick());
  r->clock->Schedule(&Renew, r);
}

TEST(ManualClock, RefusesTicksWhileMaskedAndNests) {
  ManualClock clock;
  Renewing renewing{&clock, {}};
  clock.Schedule(&Renew, &renewing);
  const std::uint32_t outer = clock.Mask();
  const std::uint32_t inner = clock.Mask();
  EXPECT_FALSE(clock.FireTick());
  clock.Restore(inner);
  EXPECT_FALSE(clock.FireTick());  // still inside the outer stretch
  clock.Restore(outer);
  EXPECT_EQ(clock.refusedFires(), 2u);
  EXPECT_EQ(clock.FireTicks(2), 2u);
  // Once per tick: a timeout scheduled inside a tick waits for the next one.
  EXPECT_EQ(renewing.ranAt, (std::vector<std::uint32_t>{1, 2}));
  EXPECT_EQ(clock.scheduledCount(), 1u);
  clock.SetRefuseSchedule(true);
  EXPECT_EQ(clock.Schedule(&Renew, &renewing), 0u);
}

TEST(PortModel, OneShotsAndButtons) {
  PortModel port;
  port.SetAxisReads(0, 2);
  port.SetAxisReads(1, PortModel::kNeverRunsOut);
  port.SetButtons(0x5);
  std::vector<int> reads;
  reads.push_back(port.Read());  // before a write only the endless one-shot is high
  port.Write(0);
  for (int i = 0; i < 3; ++i) {
    reads.push_back(port.Read());
  }
  EXPECT_EQ(reads, (std::vector<int>{0xA2, 0xA3, 0xA3, 0xA2}));
}

TEST(RegistryMap, PathsSubkeysValuesAndHandles) {
  RegistryMap registry;
  registry.SetDword("System\\Joy\\0001", "DevNode", 7);
  registry.AddKey("System\\Joy\\0000\\Settings");
  RegKey joy = 0;
  ASSERT_EQ(registry.Open(kHkeyLocalMachine, "SYSTEM\\joy\\", &joy), kRegSuccess);
  char name[8];
  std::vector<std::string> names;
  for (std::uint32_t i = 0; registry.Enum(joy, i, name, sizeof name) == kRegSuccess; ++i) {
    names.emplace_back(name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"0000", "0001"}));
  EXPECT_EQ(registry.Enum(joy, 0, name, 4), kRegMoreData);  // no room for the NUL
  RegKey sub = 0;
  ASSERT_EQ(registry.Open(joy, "0001", &sub), kRegSuccess);
  std::uint8_t value[4] = {};
  std::uint32_t size = 3;
  EXPECT_EQ(registry.Query(sub, "devnode", value, &size), kRegMoreData);
  size = sizeof value;
  EXPECT_EQ(registry.Query(sub, "devnode", value, &size), kRegSuccess);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(value[0], 7);
  EXPECT_EQ(registry.Open(joy, "0002", &sub), kRegFileNotFound);
  EXPECT_EQ(registry.openHandles(), 2u);
  registry.Close(sub);
  registry.Close(joy);
  EXPECT_EQ(registry.openHandles(), 0u);
}

}  // namespace
