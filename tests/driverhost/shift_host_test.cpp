// The shift input and the modes through the driver host: the shift read from a pad's input into
// the controller state beside the six buttons, handed to the driver before the poll, so a press
// with it held plays the shift set; a toggled repeat that plays alone lets the tick thread sleep
// between its plays.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/control_codes.h"
#include "common/input_mapping.h"
#include "common/shift_set_control.h"
#include "common/timed_macro_control.h"
#include "driverhost/driver_host.h"
#include "driverhost/joystick_source.h"
#include "driverhost/tick_need.h"
#include "tests/driverhost/tick_loop.h"

namespace {

// Each key with the clock's ms when it was forced.
struct KeySink final : KeyOutput {
  const std::uint32_t* nowMs = nullptr;
  std::vector<std::pair<std::uint32_t, ForcedKeyEvent>> events;
  std::uint32_t Send(const ForcedKeyEvent* e, std::uint32_t count) override {
    for (std::uint32_t i = 0; i < count; ++i) {
      events.push_back({*nowMs, e[i]});
    }
    return count;
  }
  std::vector<std::uint32_t> DownsOf(std::uint8_t code) const {
    std::vector<std::uint32_t> out;
    for (const auto& [tick, e] : events) {
      if (e.scanCode == code && !e.keyUp) {
        out.push_back(tick);
      }
    }
    return out;
  }
};

constexpr std::uint8_t kA = 0x1E;
constexpr std::uint8_t kQ = 0x10;
constexpr ControllerState kRest{0, {1000, 1000, 1000, 1000}};

class ShiftHost : public ::testing::Test {
 protected:
  KeySink keys;
  std::unique_ptr<DriverHost> host = std::make_unique<DriverHost>(&keys, nullptr);
  std::uint32_t nowMs = 1000;

  void SetUp() override {
    keys.nowMs = &nowMs;
    host->SetClock([](void* ms) { return *static_cast<std::uint32_t*>(ms); }, &nowMs);
    std::uint32_t config = 0;
    ASSERT_EQ(host->Start(1, &config), 1u);
  }
  std::uint32_t Control(std::uint32_t code, const void* in, std::uint32_t size) {
    const LinkRequest request{static_cast<std::uint32_t>(LinkKind::kDeviceIoControl), code,
                              static_cast<const std::uint8_t*>(in), size, 0};
    std::uint32_t returned = 0;
    std::uint8_t out[4];
    return host->Serve(request, out, &returned);
  }
  // The agent's order: timed macros (none), the shift set and modes, the table with A on
  // button 1, output on.
  void Hand(const ButtonModes& modes, const TimedMacroSet& shifted) {
    MacroTable table{};
    table.record[4].stepCount = 1;
    table.record[4].keyCount[0] = 1;
    table.record[4].slot[0][0] = kA;
    auto timed = std::make_unique<TimedMacroControl>();
    BuildTimedControl(TimedMacroSet{}, table, *timed);
    ASSERT_EQ(Control(IOCTL_SET_TIMED_MACROS, timed.get(), sizeof *timed), kResultSuccess);
    auto control = std::make_unique<ShiftSetControl>();
    BuildShiftSetControl(modes, shifted, table, *control);
    ASSERT_EQ(Control(IOCTL_SET_SHIFT_SET, control.get(), sizeof *control), kResultSuccess);
    ASSERT_EQ(Control(IOCTL_SET_MACRO_TABLE, &table, sizeof table), kResultSuccess);
    const std::uint32_t on = 1;
    ASSERT_EQ(Control(IOCTL_SET_MACRO_ENABLE, &on, 4), kResultSuccess);
  }
  void Set(std::uint32_t buttons) {
    ControllerState state = kRest;
    state.buttons = buttons;
    host->SetController(state);
  }
  void Ticks(std::uint32_t n) {
    for (std::uint32_t i = 0; i < n; ++i) {
      host->Tick();
      ++nowMs;
    }
  }
};

TimedMacroSet ShiftedQ() {
  TimedMacroSet set{};
  set.present = 1;
  set.macro[0].stepCount = 1;
  set.macro[0].step[0].keyCount = 1;
  set.macro[0].step[0].keys[0] = kQ;
  return set;
}

TEST_F(ShiftHost, AnInputMappedAsTheShiftPlaysTheShiftSet) {
  Hand(ButtonModes{}, ShiftedQ());
  // The pad's LB (button 5 of its reading) as the shift, its A as button 1.
  JoystickSource source;
  InputSet inputs;
  DefaultInputs(&inputs);
  const InputDescriptor lb{static_cast<std::uint8_t>(InputKind::kButton), 4, 0, 0};
  inputs[4] = InputDescriptor{};
  source.SetInputs(inputs, true, lb);
  JoystickReading reading{};
  reading.axes = 2;
  for (int a = 0; a < 4; ++a) {
    reading.maximum[a] = 2, reading.position[a] = 1;
  }
  ControllerState update{};
  SetReadingButton(&reading.inputs, 4);
  ASSERT_TRUE(source.Next(&reading, &update));
  EXPECT_EQ(update.buttons, kShiftButtonBit) << "the shift alone";
  host->SetController(update);
  Ticks(30);
  EXPECT_TRUE(keys.events.empty()) << "types nothing";
  SetReadingButton(&reading.inputs, 0);
  ASSERT_TRUE(source.Next(&reading, &update));
  host->SetController(update);
  Ticks(30);
  EXPECT_EQ(keys.DownsOf(kQ).size(), 1u);
  EXPECT_TRUE(keys.DownsOf(kA).empty());
  // Without the shift, button 1's own A.
  reading.inputs = ControllerReading{};
  ASSERT_TRUE(source.Next(&reading, &update));
  host->SetController(update);
  SetReadingButton(&reading.inputs, 0);
  ASSERT_TRUE(source.Next(&reading, &update));
  EXPECT_EQ(update.buttons, 1u);
  host->SetController(update);
  Ticks(30);
  EXPECT_EQ(keys.DownsOf(kA).size(), 1u);
}

struct WakeCounter final : TickWake {
  int wakes = 0;
  void Wake() override { ++wakes; }
};

// The tick thread's loop, its sleeps waking 0.3 ms late: every play at its place, and only the
// ticks of each play and the few before its place run (at a wait function's timeout, the 20 ms
// before it). The thread is never told to wake while it is awake: a wake it did not need would
// end its next sleep at once.
TEST_F(ShiftHost, AToggledRepeatAloneSleepsBetweenItsPlays) {
  WakeCounter wake;
  host->SetTickWake(&wake);
  const struct {
    SleepTimer timer;
    std::uint32_t ticksAPlay;  // at most
  } rows[] = {
      {SleepTimer::kWaitTimeout, 9 + kWaitTimeoutWakeEarlyUs / 1000 + 2},
      {SleepTimer::kHighResolution, 9 + kPreciseWakeEarlyUs / 1000 + 2},
      {SleepTimer::kServerTimeout, 9 + kPreciseWakeEarlyUs / 1000 + 2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.timer));
    keys.events.clear();
    nowMs += 1000;
    host->SetSleepTimer(row.timer);
    ButtonModes modes{};
    modes.entry[0][0] = MakeModeEntry(ButtonMode::kToggleRepeat, 1000);
    Hand(modes, TimedMacroSet{});
    Set(1);
    Set(0);
    const std::uint32_t t0 = nowMs;  // the ms of the tick that takes the first play up
    wake.wakes = 0;
    TickLoop loop(*host, nowMs, 300);
    loop.RunUntil(std::int64_t{t0 + 4990} * 1000, 100000);
    EXPECT_EQ(wake.wakes, 0);
    ASSERT_GE(nowMs, t0 + 4990) << "a repeat waits for its next place, not for a wake";
    std::vector<std::uint32_t> downs = keys.DownsOf(kA);
    for (std::uint32_t& d : downs) {
      d -= t0;
    }
    EXPECT_EQ(downs, (std::vector<std::uint32_t>{0, 1000, 2000, 3000, 4000}));
    EXPECT_LT(loop.ran(), 5 * row.ticksAPlay);
    Set(1);  // the next press ends it
    Set(0);
    EXPECT_TRUE(host->SleepIfIdle());
  }
}

}  // namespace
