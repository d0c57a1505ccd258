// Timed macros through the driver host: handed over by the link's control, played at the host's
// tick period with their mouse actions into the mouse input, refused releases owed, and the tick
// thread let sleep through a wait without a tick moving.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "common/control_codes.h"
#include "common/held_input.h"
#include "common/macro_timeline.h"
#include "common/timed_macro_control.h"
#include "driverhost/driver_host.h"
#include "driverhost/tick_need.h"
#include "tests/driverhost/tick_loop.h"
#include "tests/support/byte_words.h"
#include "tests/support/timed_macros.h"

namespace {

// Each key in order, and with the loop's clock when one is given.
struct KeySink final : KeyOutput {
  std::vector<ForcedKeyEvent> events;
  const std::int64_t* clockUs = nullptr;
  std::vector<std::int64_t> atUs;
  std::uint32_t Send(const ForcedKeyEvent* e, std::uint32_t count) override {
    events.insert(events.end(), e, e + count);
    atUs.insert(atUs.end(), count, clockUs != nullptr ? *clockUs : 0);
    return count;
  }
};

// Records what it takes, with the host's tick; refuses releases while `refuseUps` is set.
struct MouseSink final : MouseOutput {
  DriverHost* host = nullptr;
  struct Taken {
    std::uint32_t tick;
    ForcedMouseEvent event;
  };
  std::vector<Taken> taken;
  bool refuseUps = false;
  std::uint32_t Send(const ForcedMouseEvent* e, std::uint32_t count) override {
    for (std::uint32_t i = 0; i < count; ++i) {
      if (refuseUps && e[i].up) {
        return i;
      }
      taken.push_back({host->ticks(), e[i]});
    }
    return count;
  }
};

// Every record the host's held-input sink is told, in order.
struct Records final : HeldInputSink {
  std::vector<HeldInput> told;
  void Held(const HeldInput& held) override { told.push_back(held); }
};

class TimedHost : public ::testing::Test {
 protected:
  KeySink keys;
  MouseSink mouse;
  Records records;  // outlives the host, which may tell it at its end
  std::unique_ptr<DriverHost> host = std::make_unique<DriverHost>(&keys, nullptr);
  std::uint32_t nowMs = 1000;

  void SetUp() override {
    host->SetClock([](void* ms) { return *static_cast<std::uint32_t*>(ms); }, &nowMs);
    host->SetMouseOutput(&mouse);
    mouse.host = host.get();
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
  // The agent's order: tick period, hold choices, timed macros, table, output on.
  void Hand(const TimedMacro& macro, std::uint32_t periodMs, std::uint32_t holdButtons = 0) {
    ASSERT_EQ(Control(IOCTL_SET_TICK_PERIOD, &periodMs, 4), kResultSuccess);
    ASSERT_EQ(Control(IOCTL_SET_HOLD_BUTTONS, &holdButtons, 4), kResultSuccess);
    TimedMacroSet set{};
    set.present = 1;
    set.macro[0] = macro;
    MacroTable table{};
    table.record[4].stepCount = 1;
    table.record[4].keyCount[0] = 1;
    table.record[4].slot[0][0] = 0x10;
    auto control = std::make_unique<TimedMacroControl>();
    BuildTimedControl(set, table, *control);
    ASSERT_EQ(Control(IOCTL_SET_TIMED_MACROS, control.get(), sizeof *control), kResultSuccess);
    ASSERT_EQ(Control(IOCTL_SET_MACRO_TABLE, &table, sizeof table), kResultSuccess);
    const std::uint32_t on = 1;
    ASSERT_EQ(Control(IOCTL_SET_MACRO_ENABLE, &on, 4), kResultSuccess);
  }
  // A press seen by the host's own poll; the tick that takes the macro up comes next.
  std::uint32_t Press() {
    host->SetController({1, {1000, 1000, 1000, 1000}});
    host->SetController({0, {1000, 1000, 1000, 1000}});
    return host->ticks() + 1;
  }
  // Runs the tick thread's loop by hand until the host sleeps until woken: ticks while ticks are
  // needed, and through a wait lets go of what the thread would sleep through, waking 0.3 ms
  // late. Returns the number of ticks actually run.
  std::uint32_t RunAsTheThread(std::uint32_t limit) {
    TickLoop loop(*host, nowMs, 300);
    loop.RunIdle(limit);
    return loop.ran();
  }
};

TEST_F(TimedHost, TheLinkHandsItOverAndTheWaitIsSleptThrough) {
  // A, wait 500 ms, click, B at 60 frames a second: the click at tick 82, B at 93, 101 the end.
  // Whatever ends the sleeps, the ticks keep the timeline's count and place.
  const TimedMacro macro = [] {
    TimedMacro m{};
    m.stepCount = 3;
    m.step[0] = Step({0x1E}, 500);
    m.step[1] = Step({}, 0, kMouseLeft);
    m.step[2] = Step({0x30});
    return m;
  }();
  const struct {
    SleepTimer timer;
    std::uint32_t mostTicks;
  } rows[] = {
      {SleepTimer::kWaitTimeout, 101 - 60},     // most of the wait was not ticked
      {SleepTimer::kHighResolution, 101 - 80},  // nor most of each chord's hold
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.timer));
    keys.events.clear();
    mouse.taken.clear();
    nowMs += 1000;
    host->SetSleepTimer(row.timer);
    Hand(macro, 7);
    const std::uint32_t t0 = Press();
    const std::uint32_t ran = RunAsTheThread(1000);
    EXPECT_EQ(host->ticks() - t0, 101u);  // the ticks count as the timeline's
    EXPECT_LT(ran, row.mostTicks);
    ASSERT_EQ(mouse.taken.size(), 2u);
    EXPECT_EQ(mouse.taken[0].tick - t0, 82u);
    EXPECT_EQ(mouse.taken[0].event, (ForcedMouseEvent{kMouseLeft, false, 0}));
    EXPECT_EQ(mouse.taken[1].tick - t0, 90u);
    EXPECT_EQ(mouse.taken[1].event, (ForcedMouseEvent{kMouseLeft, true, 0}));
    ASSERT_EQ(keys.events.size(), 4u);
    EXPECT_EQ(host->mouseButtonsDown(), 0);
  }
}

// With a high-resolution timer a chord's eight 1 ms ticks are slept through too: its key-up still
// comes at its place, 8 ms after the key-down, for any wake-up up to the early wake and a period
// late, and only a later one makes it late, by what it is later (the next chord keeping to the
// grid, as after any tick that ran late).
TEST_F(TimedHost, AChordSleptThroughComesUpAtItsPlace) {
  TimedMacro m{};
  m.stepCount = 2;
  m.step[0] = Step({0x1E});
  m.step[1] = Step({0x30});
  const std::int64_t onTime = kPreciseWakeEarlyUs + 1000;
  const struct {
    std::int64_t lateUs;
    std::int64_t upLateUs;
  } rows[] = {{0, 0}, {300, 0}, {onTime, 0}, {onTime + 500, 500}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.lateUs);
    host->SetSleepTimer(SleepTimer::kHighResolution);
    Hand(m, 1);
    nowMs += 1000;
    Press();
    TickLoop loop(*host, nowMs, row.lateUs);
    keys.events.clear();
    keys.atUs.clear();
    keys.clockUs = loop.clockUs();
    loop.RunIdle(1000);
    keys.clockUs = nullptr;
    EXPECT_GE(loop.sleeps(), 2u);
    ASSERT_EQ(keys.events.size(), 4u);
    EXPECT_EQ(keys.atUs[1] - keys.atUs[0], 8000 + row.upLateUs);  // A's hold
    EXPECT_EQ(keys.atUs[2] - keys.atUs[1], 3000 - row.upLateUs);  // the gap, ticked
    EXPECT_EQ(keys.atUs[3] - keys.atUs[2], 8000 + row.upLateUs);  // B's hold
  }
}

TEST_F(TimedHost, ARefusedReleaseIsOwedUntilTaken) {
  TimedMacro m{};
  m.stepCount = 1;
  m.step[0] = Step({}, 0, kMouseRight | kMouseForward);
  Hand(m, 1);
  mouse.refuseUps = true;
  Press();
  RunAsTheThread(50);
  EXPECT_EQ(host->mouseButtonsDown(), kMouseRight | kMouseForward);
  bool owed = false;
  std::uint32_t waitMs = 0;
  EXPECT_TRUE(host->SleepIfIdle(&owed, &waitMs));
  EXPECT_TRUE(owed);  // the thread retries while it sleeps
  mouse.refuseUps = false;
  host->RetryOwedKeys();
  EXPECT_EQ(host->mouseButtonsDown(), 0);
  EXPECT_TRUE(host->SleepIfIdle(&owed, &waitMs));
  EXPECT_FALSE(owed);
  // The host's end lets go of a chord pressed when it comes.
  TimedMacro shiftClick{};
  shiftClick.stepCount = 1;
  shiftClick.step[0] = Step({0x2A}, 0, kMouseLeft);
  Hand(shiftClick, 1);
  nowMs += 1000;
  Press();
  host->Tick();
  EXPECT_EQ(host->mouseButtonsDown(), kMouseLeft);
  host->Stop();
  EXPECT_EQ(host->mouseButtonsDown(), 0);
  EXPECT_TRUE(keys.events.back().keyUp);
}

HeldInput Holding(std::initializer_list<std::uint32_t> keys, std::uint32_t mouse) {
  HeldInput held;
  for (const std::uint32_t key : keys) {
    held.SetKey(key, true);
  }
  held.mouseButtons = mouse;
  return held;
}

// A holding button taps A, then keeps Shift+click down: the record names Shift, then Shift and the
// left button before it goes down, for as long as it is held; whatever lets the chord go (the
// release, a new table, the host's end) leaves the record empty.
TEST_F(TimedHost, AHeldClickIsInTheRecordUntilTheChordComesUp) {
  enum class End { kRelease, kNewTable, kStop };
  for (const End end : {End::kRelease, End::kNewTable, End::kStop}) {
    SCOPED_TRACE(static_cast<int>(end));
    host = std::make_unique<DriverHost>(&keys, nullptr);
    mouse.taken.clear();
    records.told.clear();
    SetUp();
    host->SetHeldSink(&records);
    TimedMacro m{};
    m.stepCount = 2;
    m.step[0] = Step({0x1E});                   // tapped
    m.step[1] = Step({0x2A}, 100, kMouseLeft);  // the last chord: held
    Hand(m, 7, 0x1);
    host->SetController({1, {1000, 1000, 1000, 1000}});
    RunAsTheThread(100);
    const HeldInput shiftClick = Holding({0x2A}, kHeldMouseLeft);
    const std::vector<HeldInput> pressed = {Holding({0x1E}, 0), {}, Holding({0x2A}, 0), shiftClick};
    ASSERT_EQ(records.told, pressed);
    EXPECT_EQ(host->mouseButtonsDown(), kMouseLeft);
    switch (end) {
      case End::kRelease:
        host->SetController({0, {1000, 1000, 1000, 1000}});
        RunAsTheThread(100);
        break;
      case End::kNewTable: {
        const MacroTable table{};
        ASSERT_EQ(Control(IOCTL_SET_MACRO_TABLE, &table, sizeof table), kResultSuccess);
        break;
      }
      case End::kStop:
        host->Stop();
        break;
    }
    // Shift and the button come up in two calls (which first is the driver's order): the record
    // loses one, then is empty.
    ASSERT_EQ(records.told.size(), pressed.size() + 2);
    const HeldInput between = records.told[pressed.size()];
    EXPECT_TRUE(between == Holding({0x2A}, 0) || between == Holding({}, kHeldMouseLeft));
    EXPECT_TRUE(records.told.back().empty());
    EXPECT_EQ(host->mouseButtonsDown(), 0);
    ASSERT_FALSE(mouse.taken.empty());
    EXPECT_EQ(mouse.taken.back().event, (ForcedMouseEvent{kMouseLeft, true, 0}));
  }
}

TEST(TickNeed, WaitsAreSleptOnlyWhenLongEnoughAndNothingIsOwed) {
  constexpr std::uint32_t kTimeout = kWaitTimeoutWakeEarlyUs;
  constexpr std::uint32_t kPrecise = kPreciseWakeEarlyUs;
  struct Row {
    std::uint32_t waitTicks, periodMs, earlyUs;
    bool owed;
    TickNeed need;
    std::uint32_t sleepUs;
  };
  const Row rows[] = {
      {0, 1, kTimeout, false, TickNeed::kEveryTick, 0},
      {21, 1, kTimeout, false, TickNeed::kEveryTick, 0},
      {22, 1, kTimeout, false, TickNeed::kWait, 2000},
      {499, 1, kTimeout, false, TickNeed::kWait, 479000},
      {71, 7, kTimeout, false, TickNeed::kWait, 477000},
      {3, 7, kTimeout, false, TickNeed::kEveryTick, 0},
      {4615, 13, kTimeout, false, TickNeed::kWait, 59975000},
      {499, 1, kTimeout, true, TickNeed::kEveryTick, 479000},
      // A precise timer: a chord's hold is worth a sleep, a gap is not.
      {3, 1, kPrecise, false, TickNeed::kEveryTick, 0},
      {4, 1, kPrecise, false, TickNeed::kWait, 2000},
      {7, 1, kPrecise, false, TickNeed::kWait, 5000},
      {999, 1, kPrecise, false, TickNeed::kWait, 997000},
      {1, 7, kPrecise, false, TickNeed::kEveryTick, 0},
      {2, 7, kPrecise, false, TickNeed::kWait, 12000},
      {7, 7, kPrecise, true, TickNeed::kEveryTick, 47000},
      // The longest idle count there is does not wrap.
      {0xFFFFFFFFu, 255, kPrecise, false, TickNeed::kWait, 0xFFFFFFFFu},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.waitTicks << " ticks of " << r.periodMs << " ms");
    EXPECT_EQ(DecideTickNeed(true, r.owed, r.waitTicks, r.periodMs, r.earlyUs), r.need);
    EXPECT_EQ(WaitSleepUs(r.waitTicks, r.periodMs, r.earlyUs), r.sleepUs);
  }
  // Not playing: as before, whatever the wait.
  EXPECT_EQ(DecideTickNeed(false, false, 500, 1, kPrecise), TickNeed::kNone);
  EXPECT_EQ(DecideTickNeed(false, true, 500, 1, kPrecise), TickNeed::kRetryOwed);
  // A timeout can end a system timer tick (15.6 ms) late; a precise timer's margin covers Wine's
  // rounding up to the millisecond and then some.
  EXPECT_GT(WaitWakeEarlyUs(SleepTimer::kWaitTimeout), 15625u);
  for (const SleepTimer precise : {SleepTimer::kHighResolution, SleepTimer::kServerTimeout}) {
    EXPECT_GT(WaitWakeEarlyUs(precise), 1000u);
    EXPECT_LT(WaitWakeEarlyUs(precise), WaitWakeEarlyUs(SleepTimer::kWaitTimeout));
  }
}

}  // namespace
