#include <cstring>

#include "driver_fixture.h"

namespace {

using Control = DriverTest;

TEST_F(Control, StartTrapsRegistersAndArmsTheTick) {
  Start();
  EXPECT_TRUE(sim.trapped());
  EXPECT_TRUE(sim.registered());
  EXPECT_EQ(sim.clock.scheduledCount(), 1u);
  std::uint8_t out[4] = {0xAA, 0xAA, 0xAA, 0xAA};
  std::uint32_t returned = 99;
  EXPECT_EQ(Ioctl(IOCTL_QUERY_STATE, nullptr, 0, out, sizeof out, &returned), kResultSuccess);
  EXPECT_EQ(returned, 2u);
  EXPECT_EQ(Bytes(out, out + 4), (Bytes{0x01, 0x00, 0xAA, 0xAA}));
  // The tick renews itself.
  sim.clock.FireTicks(5);
  EXPECT_EQ(sim.clock.scheduledCount(), 1u);
  EXPECT_NE(driver.state().tickHandle, 0u);
}

TEST_F(Control, StartFailsWhenThePortCannotBeTrapped) {
  sim.SetTrapRefused(true);
  EXPECT_EQ(driver.ControlProc(kSysDynamicDeviceInit, nullptr), 0u);
  EXPECT_FALSE(sim.registered());
  EXPECT_EQ(driver.state().deviceActive, 0);
  EXPECT_EQ(sim.clock.scheduledCount(), 0u);
}

TEST_F(Control, StopUntrapsAndCancelsTheTick) {
  for (std::uint32_t message : {kSysDynamicDeviceExit, kSystemExit}) {
    Start();
    EXPECT_EQ(driver.ControlProc(message, nullptr), 1u);
    EXPECT_FALSE(sim.trapped());
    EXPECT_EQ(driver.state().deviceActive, 0);
    EXPECT_EQ(sim.clock.scheduledCount(), 0u);
    std::uint8_t out[2] = {0xAA, 0xAA};
    EXPECT_EQ(Ioctl(IOCTL_QUERY_STATE, nullptr, 0, out, sizeof out), kResultSuccess);
    EXPECT_EQ(Bytes(out, out + 2), (Bytes{0, 0}));
  }
}

TEST_F(Control, RefusedScheduleStopsTheTickForGood) {
  Start();
  sim.clock.SetRefuseSchedule(true);
  sim.clock.FireTick();
  EXPECT_EQ(driver.state().tickHandle, 0u);
  EXPECT_EQ(sim.clock.scheduledCount(), 0u);
}

TEST_F(Control, CodesAndMessages) {
  Start();
  struct Case {
    std::uint32_t code;
    std::uint32_t result;
  };
  for (const Case& c : {Case{IOCTL_OPEN, 0}, Case{IOCTL_CLOSE, 0}, Case{0x8004, 50},
                        Case{0x8000, 50}, Case{0x1234, 50}}) {
    std::uint32_t returned = 99;
    EXPECT_EQ(Ioctl(c.code, nullptr, 0, nullptr, 0, &returned), c.result) << std::hex << c.code;
    EXPECT_EQ(returned, 0u);
  }
  EXPECT_EQ(driver.ControlProc(0x42, nullptr), 1u);  // other messages: nothing, success
  EXPECT_EQ(driver.state().deviceActive, 1);
}

TEST_F(Control, TableIsStoredWhole) {
  Start();
  MacroTable table;
  std::memset(&table, 0x5A, sizeof table);
  table.record[31].slot[9][7] = 0x77;
  SendTable(table);
  EXPECT_EQ(std::memcmp(&driver.state().macroTable, &table, sizeof table), 0);
}

// Short buffers are refused and change nothing. The buffers are exactly as long as stated, so a
// read or write past them is caught under the address sanitizer.
TEST_F(Control, ShortBuffersAreRefused) {
  StartWith(4, Record({{0x1E}}));
  PollButtons(0x1);  // a record is queued: a wrongly accepted table would drop it
  struct Case {
    std::uint32_t code;
    std::uint32_t inSize;
    std::uint32_t outSize;
  };
  for (const Case& c : {Case{IOCTL_SET_MACRO_TABLE, 2911, 0}, Case{IOCTL_SET_MACRO_TABLE, 0, 0},
                        Case{IOCTL_SET_MACRO_ENABLE, 3, 0}, Case{IOCTL_SET_MACRO_ENABLE, 0, 0},
                        Case{IOCTL_QUERY_STATE, 0, 1}, Case{IOCTL_QUERY_STATE, 0, 0}}) {
    SCOPED_TRACE(testing::Message()
                 << std::hex << c.code << " in " << std::dec << c.inSize << " out " << c.outSize);
    std::vector<std::uint8_t> in(c.inSize, 0);
    std::vector<std::uint8_t> out(c.outSize, 0xAA);
    std::uint32_t returned = 99;
    EXPECT_EQ(Ioctl(c.code, c.inSize ? in.data() : nullptr, c.inSize,
                    c.outSize ? out.data() : nullptr, c.outSize, &returned),
              kResultBufferTooSmall);
    EXPECT_EQ(returned, 0u);
    EXPECT_EQ(out, std::vector<std::uint8_t>(c.outSize, 0xAA));
  }
  // Table, output switch and queue came through: the queued record plays, and plays again.
  sim.clock.FireTicks(10);
  PastRepeatDelay();
  PollButtons(0x1);
  sim.clock.FireTicks(10);
  EXPECT_EQ(Passes().size(), 4u);
  EXPECT_EQ(Passes().front().keys, (Bytes{0x1E}));
}

// Exactly sized buffers are enough.
TEST_F(Control, ExactBuffersAreAccepted) {
  Start();
  std::vector<std::uint8_t> table(sizeof(MacroTable), 0x11);
  std::vector<std::uint8_t> enable = {2, 0, 0, 0};
  std::vector<std::uint8_t> out(2, 0xAA);
  EXPECT_EQ(Ioctl(IOCTL_SET_MACRO_TABLE, table.data(), 2912), kResultSuccess);
  EXPECT_EQ(Ioctl(IOCTL_SET_MACRO_ENABLE, enable.data(), 4), kResultSuccess);
  EXPECT_EQ(Ioctl(IOCTL_QUERY_STATE, nullptr, 0, out.data(), 2), kResultSuccess);
  EXPECT_EQ(out, (Bytes{1, 0}));
  // The new table is in force and output is on (2 counts as on): button 1 plays record 4 of it.
  PollButtons(0x1);
  sim.clock.FireTicks(2);
  ASSERT_FALSE(Passes().empty());
  EXPECT_EQ(Passes().front().keys, Bytes(kSlotBytes, 0x11));
}

// A replacement, a configuration start or a stop between a chord's key-down and key-up pass
// forces that chord's key-up at once; elsewhere it forces nothing.
TEST_F(Control, ResetMidChordReleasesTheKeys) {
  enum class Cut { kTable, kConfigStart, kStop };
  struct Case {
    const char* name;
    Cut cut;
    std::uint32_t ticksAfterT0;  // ticks fired after T0 before the cut
    std::vector<Pass> expected;  // from T0
  };
  const std::vector<Case> cases = {
      {"TableRightAfterKeyDown", Cut::kTable, 0, {{0, {0x1D, 0x2E}}, {0, {0x9D, 0xAE}}}},
      {"TableWhileHeld", Cut::kTable, 4, {{0, {0x1D, 0x2E}}, {4, {0x9D, 0xAE}}}},
      {"ConfigStartWhileHeld", Cut::kConfigStart, 4, {{0, {0x1D, 0x2E}}, {4, {0x9D, 0xAE}}}},
      {"StopWhileHeld", Cut::kStop, 7, {{0, {0x1D, 0x2E}}, {7, {0x9D, 0xAE}}}},
      {"SecondStepHeld",
       Cut::kTable,
       13,
       {{0, {0x1D, 0x2E}}, {8, {0x9D, 0xAE}}, {11, {0xE0, 0x1D}}, {13, {0xE0, 0x9D}}}},
      {"InTheGap", Cut::kTable, 9, {{0, {0x1D, 0x2E}}, {8, {0x9D, 0xAE}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimPlatform platform;
    JoystickDriver d(platform);
    ASSERT_EQ(d.ControlProc(kSysDynamicDeviceInit, nullptr), 1u);
    MacroTable table{};
    table.record[4] = Record({{0x1D, 0x2E}, {0xE0, 0x1D}});
    std::uint32_t one = 1;
    DeviceIoRequest send{IOCTL_SET_MACRO_TABLE, &table, sizeof table};
    DeviceIoRequest enable{IOCTL_SET_MACRO_ENABLE, &one, 4};
    d.DeviceIoControl(send);
    d.DeviceIoControl(enable);
    PollRecord poll{};
    platform.port.SetButtons(1);
    d.PollRoutine(kPollButtons, &poll);
    const std::uint32_t t0 = platform.clock.tick() + 1;
    platform.clock.FireTicks(1 + c.ticksAfterT0);
    MacroTable other{};
    other.record[4] = Record({{0x10, 0x11}, {0x12}});  // the key-up comes from the old table
    switch (c.cut) {
      case Cut::kTable:
        d.DeviceIoControl(send = {IOCTL_SET_MACRO_TABLE, &other, sizeof other});
        break;
      case Cut::kConfigStart:
        d.ConfigRoutine(kConfigStart, 0, 1);
        break;
      case Cut::kStop:
        d.ControlProc(kSysDynamicDeviceExit, nullptr);
        break;
    }
    platform.clock.FireTicks(30);  // nothing of the cut record may follow
    std::vector<Pass> got = PassesOf(platform.keys.entries());
    for (Pass& p : got) {
      p.tick -= t0;
    }
    EXPECT_EQ(got, c.expected);
  }
}

}  // namespace
