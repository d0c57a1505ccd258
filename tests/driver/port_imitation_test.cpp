#include "driver_fixture.h"

namespace {

using PortImitation = DriverTest;

std::uint8_t Read(SimPlatform& sim) {
  return sim.DosAccess(kPortByteInput);
}

TEST_F(PortImitation, ReadBeforeAnyWrite) {
  Start();
  EXPECT_EQ(Read(sim), 0xF0);
  EXPECT_EQ(sim.port.readCount(), 0u);  // reads never touch the hardware
}

// Counts 403 and 800 load 400 and 800; the write itself uses one count of each.
TEST_F(PortImitation, CountdownsAfterAWrite) {
  Start();
  sim.port.SetAxisReads(0, 403);
  sim.port.SetAxisReads(1, 800);
  sim.port.SetAxisReads(2, 300);
  sim.port.SetAxisReads(3, 900);
  sim.port.SetButtons(0x2);
  sim.DosAccess(kPortByteOutput, 0x5A);
  std::uint32_t bit0 = 0;
  std::uint32_t bit1 = 0;
  std::uint8_t seen = 0;
  for (int i = 0; i < 1000; ++i) {
    const std::uint8_t v = Read(sim);
    bit0 += v & 1;
    bit1 += (v >> 1) & 1;
    seen |= v;
  }
  EXPECT_EQ(bit0, 399u);
  EXPECT_EQ(bit1, 799u);
  EXPECT_EQ(seen & 0x0C, 0);   // bits 2 and 3 never show
  EXPECT_EQ(Read(sim), 0xD0);  // button 2 down, both axes run out
  // Reads are consecutive: bit 0 falls first and never comes back.
  sim.DosAccess(kPortByteOutput);
  for (int i = 0; i < 399; ++i) {
    ASSERT_EQ(Read(sim) & 1, 1) << i;
  }
  EXPECT_EQ(Read(sim) & 1, 0);
}

// With no centre yet, any count of axes 2 and 3 raises derived buttons 0x80 and 0x40.
TEST_F(PortImitation, WriteRaisesTriggersWithDerivedButtons) {
  Start();
  Enable(1);
  sim.port.SetAxisReads(2, 5);
  sim.port.SetAxisReads(3, 7);
  sim.port.SetButtons(0x1);
  sim.DosAccess(kPortByteOutput);
  EXPECT_EQ(driver.state().dosButtons, 0xC1u);
  EXPECT_EQ(driver.state().pendingRecord, 4);
  EXPECT_EQ(driver.state().triggerBits, 0xC00u);  // records 10 and 11 still asked for
  EXPECT_EQ(Read(sim) & 0xF0, 0xE0);              // derived buttons never show in the port
}

TEST_F(PortImitation, TimedOutWriteKeepsThePreviousState) {
  Start();
  Enable(1);
  sim.port.SetAxisReads(0, 403);
  sim.port.SetAxisReads(1, 800);
  sim.port.SetButtons(0x1);
  sim.DosAccess(kPortByteOutput);
  for (int i = 0; i < 10; ++i) {
    Read(sim);
  }
  driver.ResetPlayback();
  sim.port.SetAxisReads(0, PortModel::kNeverRunsOut);
  sim.port.SetButtons(0x2);
  PastRepeatDelay();
  sim.DosAccess(kPortByteOutput);
  EXPECT_EQ(driver.state().dosButtons, 0x1u);
  EXPECT_EQ(driver.state().pendingRecord, 4);  // raised again from the older buttons
  EXPECT_EQ(driver.state().dosCountdown[0], 400u - 12);
  EXPECT_EQ(driver.state().dosCountdown[1], 800u - 12);
  EXPECT_EQ(Read(sim), 0xE3);
}

TEST_F(PortImitation, OtherAccessKindsAreReads) {
  Start();
  sim.port.SetAxisReads(0, 100);
  for (std::uint32_t kind : {0u, 8u, 0x10u, 0x20u, 0x24u}) {
    EXPECT_EQ(sim.DosAccess(kind, 0), 0xF0) << kind;
  }
  EXPECT_EQ(sim.port.writeCount(), 0u);
}

}  // namespace
