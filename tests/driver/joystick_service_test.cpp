/*
 * Calls the poll, caps, identifier and configuration routines and compares what they return and
 * write with fixed values. Some tests go through the routines registered with the simulated
 * platform after Start(), others call the driver's methods directly. Polls read the counts and
 * buttons set on sim.port; their lasting effects (centres, trigger bits, the queued record) are
 * read back from driver.state(). That state carries over from poll to poll, so the order of polls
 * within a test matters.
 */
#include "driver_fixture.h"

namespace {

constexpr std::uint32_t kU = 0xA5A5A5A5;  // a field the poll must leave alone
// Expected as the point of view in every PollCase, even where the poll returns 0: that field is
// written before the outcome is known.
constexpr std::uint32_t kAll = 0xFFFFFFFF;

// Expected axis values are the counts rounded down to a multiple of 4: 1234 gives 1232. Where two
// axes are combined, they fit the mean of the rounded counts, rounded again: u is (1232 + 2044) /
// 2 = 1638, so 1636, whereas the mean of the raw 1234 and 2047 would give 1640.
struct PollCase {
  const char* name;
  std::uint32_t type;
  std::uint32_t selector;
  std::uint32_t counts[4];
  std::uint32_t result;
  // x, y, z, r, u, v, point of view, buttons
  std::uint32_t fields[8];
};

class Poll : public DriverTest, public testing::WithParamInterface<PollCase> {};

TEST_P(Poll, WritesTheFieldsOfItsType) {
  const PollCase& c = GetParam();
  Start();
  for (int axis = 0; axis < 4; ++axis) {
    sim.port.SetAxisReads(axis, c.counts[axis]);
  }
  sim.port.SetButtons(0x9);
  // Every output field starts as kU, so comparing all eight afterwards also catches a write to a
  // field the type should not touch.
  PollRecord record{0, c.selector, kU, kU, kU, kU, kU, kU, kU, kU};
  EXPECT_EQ(sim.joystick().poll(sim.joystick().context, c.type, &record), c.result);
  const std::uint32_t got[8] = {record.x, record.y, record.z,           record.r,
                                record.u, record.v, record.pointOfView, record.buttons};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(got[i], c.fields[i]) << "field " << i;
  }
}

// For type 0 the selector picks one axis (0 to 3) or a mean of two (4: axes 0 and 1, 5: axes 2 and
// 3); 6 still succeeds, with x = 0. For types 2 and 4 it decides whether z or r, u or v, is
// filled.
INSTANTIATE_TEST_SUITE_P(
    Types, Poll,
    testing::Values(
        PollCase{
            "OneAxisSel0", 0, 0, {1234, 2047, 1001, 1003}, 1, {1232, kU, kU, kU, kU, kU, kAll, 9}},
        PollCase{
            "OneAxisSel1", 0, 1, {1234, 2047, 1001, 1003}, 1, {2044, kU, kU, kU, kU, kU, kAll, 9}},
        PollCase{
            "OneAxisSel2", 0, 2, {1234, 2047, 1006, 1003}, 1, {1004, kU, kU, kU, kU, kU, kAll, 9}},
        PollCase{
            "OneAxisSel3", 0, 3, {1234, 2047, 1001, 1003}, 1, {1000, kU, kU, kU, kU, kU, kAll, 9}},
        PollCase{"OneAxisSel4", 0, 4, {1001, 1003, 0, 0}, 1, {1000, kU, kU, kU, kU, kU, kAll, 9}},
        PollCase{"OneAxisSel5", 0, 5, {0, 0, 1001, 2046}, 1, {1520, kU, kU, kU, kU, kU, kAll, 9}},
        PollCase{
            "OneAxisSel6", 0, 6, {1234, 2047, 1001, 1003}, 1, {0, kU, kU, kU, kU, kU, kAll, 9}},
        PollCase{
            "TwoAxes", 1, 0, {1234, 2047, 1001, 1003}, 1, {1232, 2044, kU, kU, kU, kU, kAll, 9}},
        PollCase{"ThreeAxesZ",
                 2,
                 0,
                 {1234, 2047, 1006, 1003},
                 1,
                 {1232, 2044, 1004, kU, kU, kU, kAll, 9}},
        PollCase{"ThreeAxesR",
                 2,
                 1,
                 {1234, 2047, 1006, 1003},
                 1,
                 {1232, 2044, kU, 1000, kU, kU, kAll, 9}},
        PollCase{"FourAxes",
                 3,
                 0,
                 {1234, 2047, 1006, 1003},
                 1,
                 {1232, 2044, 1004, 1000, kU, kU, kAll, 9}},
        PollCase{"FiveAxesU",
                 4,
                 0,
                 {1234, 2047, 1006, 1003},
                 1,
                 {1232, 2044, 1004, 1000, 1636, kU, kAll, 9}},
        PollCase{"FiveAxesV",
                 4,
                 1,
                 {1234, 2047, 1006, 1003},
                 1,
                 {1232, 2044, 1004, 1000, kU, 1000, kAll, 9}},
        PollCase{"SixAxes",
                 5,
                 0,
                 {1234, 2047, 1006, 1003},
                 1,
                 {1232, 2044, 1004, 1000, 1636, 1000, kAll, 9}},
        PollCase{
            "ButtonsOnly", 6, 0, {1234, 2047, 1006, 1003}, 1, {kU, kU, kU, kU, kU, kU, kAll, 9}},
        PollCase{"Type7", 7, 0, {1234, 2047, 1006, 1003}, 0, {kU, kU, kU, kU, kU, kU, kAll, kU}},
        PollCase{"TimedOut", 3, 0, {9000, 0, 0, 0}, 0, {kU, kU, kU, kU, kU, kU, kAll, kU}}),
    [](const testing::TestParamInfo<PollCase>& info) { return info.param.name; });

using Joystick = DriverTest;

// The identifier is refused before the port is read or the record written, so even the point of
// view keeps kU, unlike in a failed poll of type 7. 0x80000000 would pass an upper limit tested as
// a signed number.
TEST_F(Joystick, IdentifierSixteenOrMoreIsNotServed) {
  Start();
  for (std::uint32_t id : {16u, 0x80000000u}) {
    PollRecord record{id, 0, kU, kU, kU, kU, kU, kU, kU, kU};
    EXPECT_EQ(driver.PollRoutine(kPollTwoAxes, &record), 0u);
    EXPECT_EQ(record.pointOfView, kU);
    EXPECT_EQ(record.buttons, kU);
  }
  EXPECT_EQ(sim.port.readCount(), 0u);
  PollRecord record{};
  record.identifier = 15;
  EXPECT_EQ(driver.PollRoutine(kPollTwoAxes, &record), 1u);
}

// The first type-1 poll takes axes 2 and 3 as their centres; later polls derive buttons 5 and 6
// from axis 3 against that centre, and those raise records 8 and 9.
TEST_F(Joystick, FirstTwoAxisPollCapturesCentres) {
  StartWith(8, Record({{0x1E}}));
  sim.port.SetAxisReads(2, 600);
  sim.port.SetAxisReads(3, 5000);
  PollRecord record{};
  driver.PollRoutine(kPollFourAxes, &record);  // other types capture nothing
  EXPECT_EQ(driver.state().captureCentre3, 1u);
  sim.port.SetAxisReads(3, 800);
  driver.PollRoutine(kPollTwoAxes, &record);
  EXPECT_EQ(driver.state().centreAxis2, 600u);
  EXPECT_EQ(driver.state().centreAxis3, 800u);
  EXPECT_EQ(record.buttons, 0u);  // at rest: neither derived button
  struct Case {
    std::uint32_t count3;
    std::uint32_t buttons;
    std::int32_t queued;
  };
  // With a centre of 800 the limits are 400 and 1200, both exclusive. The unrounded count must be
  // compared: 1201 rounded down to a multiple of 4 is 1200, which would not raise button 6. Record
  // 9 is empty here and is queued all the same.
  for (const Case& c : {Case{399, 0x10, 8}, Case{400, 0, kNoRecord}, Case{1200, 0, kNoRecord},
                        Case{1201, 0x20, 9}}) {
    sim.port.SetAxisReads(3, c.count3);
    // Drops the record queued by the previous case, so that kNoRecord can be expected where no
    // button is raised.
    driver.ResetPlayback();
    driver.PollRoutine(kPollTwoAxes, &record);
    EXPECT_EQ(record.buttons, c.buttons) << c.count3;
    EXPECT_EQ(driver.state().pendingRecord, c.queued) << c.count3;
  }
  EXPECT_EQ(driver.state().centreAxis3, 800u);  // captured once only
}

TEST_F(Joystick, ButtonWordRaisesTriggerBits) {
  Start();  // output off: the scan consumes nothing, so the stored bits stay visible
  sim.port.SetAxisReads(3, 2000);
  sim.port.SetButtons(0x1);
  PollRecord record{};
  driver.PollRoutine(kPollTwoAxes, &record);  // captures 2000
  sim.port.SetAxisReads(3, 3001);
  driver.PollRoutine(kPollTwoAxes, &record);
  EXPECT_EQ(record.buttons, 0x21u);
  // The button word moved up by four: button 1 gives bit 4 and button 6 gives bit 9, so each bit
  // number is the record it raises.
  EXPECT_EQ(driver.state().triggerBits, 0x210u);
}

TEST_F(Joystick, CapsAndIdentifiers) {
  CapsRecord caps{};
  EXPECT_EQ(driver.CapsRoutine(0, &caps), 1u);
  EXPECT_EQ(caps.buttonCount, 8u);
  EXPECT_EQ(caps.maxAxes, 2u);
  EXPECT_EQ(caps.axisCount, 2u);
  struct Case {
    std::int32_t id;
    std::uint32_t result;
  };
  for (const Case& c : {Case{-1, 0}, Case{0, 1}, Case{15, 1}, Case{16, 0}}) {
    EXPECT_EQ(driver.JoyIdRoutine(c.id, 0), c.result) << c.id;
  }
}

struct ConfigCase {
  std::uint32_t message;
  std::uint32_t sub;
  std::uint32_t result;
};

// Here 0 is the good answer, the reverse of the poll and identifier routines, where 1 means
// served. Messages and sub-codes without a case of their own, such as 99, get 1.
TEST_F(Joystick, ConfigurationMessages) {
  Start();
  for (const ConfigCase& c :
       {ConfigCase{0, 7, 0}, ConfigCase{1, 0, 0}, ConfigCase{1, 1, 0}, ConfigCase{1, 2, 1},
        ConfigCase{2, 0, 0}, ConfigCase{2, 1, 1}, ConfigCase{3, 0, 0}, ConfigCase{3, 1, 0},
        ConfigCase{3, 2, 1}, ConfigCase{4, 9, 0}, ConfigCase{5, 0, 1}, ConfigCase{99, 0, 1}}) {
    EXPECT_EQ(sim.joystick().config(sim.joystick().context, c.message, c.sub, 7), c.result)
        << c.message << "/" << c.sub;
  }
}

// The start's port check, after the playback has been reset and the devnode stored.
TEST_F(Joystick, ConfigurationStartChecksThePort) {
  // A config holds a count, then bases, then lengths. The base must be 0x201 itself: 0x200 with
  // length 8 spans that port and still gives 19. A count of 0 makes the filled entries void, and a
  // manager error is returned unchanged.
  struct Case {
    const char* name;
    std::uint32_t cmResult;
    ConfigRecord config;
    std::uint32_t result;
  };
  const Case cases[] = {
      {"GamePort", 0, {1, {0x201}, {1}}, 0},
      {"GamePortAmongOthers", 0, {2, {0x201, 0x300}, {8, 0}}, 0},
      {"OtherBase", 0, {1, {0x200}, {8}}, 19},
      {"ZeroLength", 0, {1, {0x201}, {0}}, 19},
      {"NoRange", 0, {0, {0x201}, {1}}, 19},
      {"ManagerError", 0x1A, {1, {0x201}, {1}}, 0x1A},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartWith(4, Record({{0x1E}}));
    // Button 1 is never let go between cases, and the driver remembers it across a stop, so from
    // the second case on only a repeat can queue record 4.
    PastRepeatDelay();
    PollButtons(0x1);
    ASSERT_EQ(driver.state().pendingRecord, 4);
    sim.SetConfigAnswer(c.cmResult, c.config);
    EXPECT_EQ(driver.ConfigRoutine(kConfigStart, 0, 0x55), c.result);
    EXPECT_EQ(driver.state().devNode, 0x55u);
    EXPECT_EQ(sim.configDevNode(), 0x55u);
    EXPECT_EQ(driver.state().pendingRecord, kNoRecord);
    driver.ControlProc(kSysDynamicDeviceExit, nullptr);
  }
}

}  // namespace
