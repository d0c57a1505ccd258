/*
 * Checks how the driver samples the game port and how two rules turn axis counts into extra button
 * bits. Each sampling row loads the simulated port, takes one sample and compares the result, the
 * buttons and the masking, plus the four counts if the sample succeeded. The rule tests pass
 * counts and centres straight to the derive functions, so they need neither port nor driver.
 */
#include "driver/derive_buttons.h"
#include "driver_fixture.h"

namespace {

constexpr std::uint32_t kNever = PortModel::kNeverRunsOut;

struct SampleCase {
  // Used as the test's name suffix, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  std::uint32_t axisReads[4];
  std::uint32_t buttonsDown;
  bool fireBefore;  // one-shots left running by an earlier write
  std::uint32_t result;
  std::uint32_t counts[4];  // checked on success only
  std::uint32_t buttons;
};

class Sampling : public DriverTest, public testing::WithParamInterface<SampleCase> {};

TEST_P(Sampling, CountsAxesAndReadsButtons) {
  const SampleCase& c = GetParam();
  for (int axis = 0; axis < 4; ++axis) {
    sim.port.SetAxisReads(axis, c.axisReads[axis]);
  }
  sim.port.SetButtons(c.buttonsDown);
  if (c.fireBefore) {
    // Starts the one-shots early, so an axis loaded with 9000 is still high when sampling begins.
    sim.port.Write(0);
  }
  EXPECT_EQ(driver.SampleGamePort(), c.result);
  if (c.result == 1) {
    for (int axis = 0; axis < 4; ++axis) {
      EXPECT_EQ(driver.state().axisCount[axis], c.counts[axis]);
    }
  }
  // Checked after a timeout too: Axis0TimesOut expects result 0 and still buttons 0x5.
  EXPECT_EQ(driver.state().buttons, c.buttons);
  // Every read but the button read runs masked, and every return unmasks.
  EXPECT_EQ(sim.unmaskedReads(), 1u);
  EXPECT_EQ(sim.maskedReads(), sim.port.readCount() - 1);
  EXPECT_FALSE(sim.clock.masked());
}

// The limit is inclusive: 8192 reads on axis 0 succeed, 8193 give result 0.
INSTANTIATE_TEST_SUITE_P(
    Port, Sampling,
    testing::Values(
        SampleCase{"Idle", {0, 0, 0, 0}, 0, false, 1, {0, 0, 0, 0}, 0},
        SampleCase{"Counts", {403, 800, 57, 1000}, 0x2, false, 1, {403, 800, 57, 1000}, 0x2},
        SampleCase{"Button4", {0, 0, 0, 0}, 0x8, false, 1, {0, 0, 0, 0}, 0x8},
        SampleCase{"LimitAccepted", {8192, 0, 0, 8192}, 0, false, 1, {8192, 0, 0, 8192}, 0},
        SampleCase{"Axis0TimesOut", {8193, 0, 0, 0}, 0x5, false, 0, {}, 0x5},
        SampleCase{"Axis0NeverRunsOut", {kNever, 0, 0, 0}, 0xF, false, 0, {}, 0xF},
        SampleCase{"Axis1TimesOut", {0, 8193, 0, 0}, 0, false, 0, {}, 0},
        SampleCase{"Axis3TimesOut", {0, 0, 0, kNever}, 0, false, 0, {}, 0},
        SampleCase{"LeftoverTimesOutInFirstPass", {9000, 0, 0, 0}, 0, true, 0, {}, 0},
        // Axis 2 is not waited for: it keeps the count reached while the others ran.
        SampleCase{"Axis2NeverRunsOut", {10, 30, kNever, 20}, 0, false, 1, {10, 30, 30, 20}, 0},
        SampleCase{"Axis2Longest", {100, 0, 9000, 0}, 0, false, 1, {100, 0, 100, 0}, 0},
        SampleCase{"Axis2Alone", {0, 0, 9000, 0}, 0, false, 1, {0, 0, 0, 0}, 0}),
    [](const testing::TestParamInfo<SampleCase>& info) { return info.param.name; });

struct HalfCase {
  std::uint32_t count;
  std::uint32_t centre;
  std::uint32_t bits;
};

// Both bounds are strict and the half rounds down. Centre 1000 gives 0x10 below 500 and 0x20 above
// 1500; centre 1 has a half of 0, so count 0 raises nothing. With centre 0, a count of 1 already
// gives 0x20.
TEST(DeriveButtons, HalfRuleThresholds) {
  for (const HalfCase& c :
       {HalfCase{499, 1000, 0x10}, HalfCase{500, 1000, 0}, HalfCase{1000, 1000, 0},
        HalfCase{1500, 1000, 0}, HalfCase{1501, 1000, 0x20}, HalfCase{0, 0, 0},
        HalfCase{1, 0, 0x20}, HalfCase{0, 1, 0}, HalfCase{2, 1, 0x20}}) {
    EXPECT_EQ(DeriveButtonsHalf(c.count, c.centre), c.bits) << c.count << " / " << c.centre;
  }
}

struct QuarterCase {
  std::uint32_t count2, centre2, count3, centre3;
  std::uint32_t bits;
};

// The band is a quarter of the centre either side: for 1000, 250 to 1250 raises nothing. Low and
// high give 0x10 and 0x80 for axis 2, 0x20 and 0x40 for axis 3, and the two axes' bits combine.
TEST(DeriveButtons, QuarterRuleThresholds) {
  for (const QuarterCase& c :
       {QuarterCase{249, 1000, 1000, 1000, 0x10}, QuarterCase{250, 1000, 1000, 1000, 0},
        QuarterCase{1250, 1000, 1000, 1000, 0}, QuarterCase{1251, 1000, 1000, 1000, 0x80},
        QuarterCase{1000, 1000, 249, 1000, 0x20}, QuarterCase{1000, 1000, 250, 1000, 0},
        QuarterCase{1000, 1000, 1250, 1000, 0}, QuarterCase{1000, 1000, 1251, 1000, 0x40},
        QuarterCase{0, 1000, 0, 1000, 0x30}, QuarterCase{2000, 1000, 2000, 1000, 0xC0},
        QuarterCase{0, 0, 0, 0, 0}, QuarterCase{5, 0, 7, 0, 0xC0}}) {
    EXPECT_EQ(DeriveButtonsQuarter(c.count2, c.centre2, c.count3, c.centre3), c.bits)
        << c.count2 << "/" << c.centre2 << " " << c.count3 << "/" << c.centre3;
  }
}

}  // namespace
