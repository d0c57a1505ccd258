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
#include "tests/support/byte_words.h"
#include "tests/support/timed_macros.h"

namespace {

struct KeySink final : KeyOutput {
  std::vector<ForcedKeyEvent> events;
  std::uint32_t Send(const ForcedKeyEvent* e, std::uint32_t count) override {
    events.insert(events.end(), e, e + count);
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
      if (refuseUps && e[i].up) return i;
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
  // Runs the tick thread's loop by hand: ticks while ticks are needed, and through a wait skips
  // what the thread would sleep through. Returns the number of ticks actually run.
  std::uint32_t RunAsTheThread(std::uint32_t limit) {
    std::uint32_t ran = 0;
    std::int64_t sinceUs = 0;  // since the last tick, or the last skip
    for (std::uint32_t i = 0; i < limit; ++i) {
      std::uint32_t waitMs = 0;
      bool owed = false;
      const std::int64_t period = std::int64_t{host->tickPeriodMs()} * 1000;
      if (host->SleepIfIdle(&owed, &waitMs)) {
        if (waitMs == 0) return ran;
        // The thread slept waitMs, and woke a little late.
        sinceUs += std::int64_t{waitMs} * 1000 + 300;
        sinceUs -= std::int64_t{host->SkipWaitTicks(TicksToSkip(sinceUs, period))} * period;
        continue;
      }
      host->Tick();
      sinceUs = 0;
      ++ran;
    }
    return ran;
  }
};

TEST_F(TimedHost, TheLinkHandsItOverAndTheWaitIsSleptThrough) {
  // A, wait 500 ms, click, B at 60 frames a second: the click at tick 82, B at 93, 101 the end.
  const TimedMacro macro = [] {
    TimedMacro m{};
    m.stepCount = 3;
    m.step[0] = Step({0x1E}, 500);
    m.step[1] = Step({}, 0, kMouseLeft);
    m.step[2] = Step({0x30});
    return m;
  }();
  Hand(macro, 7);
  const std::uint32_t t0 = Press();
  const std::uint32_t ran = RunAsTheThread(1000);
  EXPECT_EQ(host->ticks() - t0, 101u);  // the ticks count as the timeline's
  EXPECT_LT(ran, 101u - 60);            // most of the wait was not ticked
  ASSERT_EQ(mouse.taken.size(), 2u);
  EXPECT_EQ(mouse.taken[0].tick - t0, 82u);
  EXPECT_EQ(mouse.taken[0].event, (ForcedMouseEvent{kMouseLeft, false, 0}));
  EXPECT_EQ(mouse.taken[1].tick - t0, 90u);
  EXPECT_EQ(mouse.taken[1].event, (ForcedMouseEvent{kMouseLeft, true, 0}));
  ASSERT_EQ(keys.events.size(), 4u);
  EXPECT_EQ(host->mouseButtonsDown(), 0);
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
  struct Row {
    std::uint32_t waitTicks, periodMs;
    bool owed;
    TickNeed need;
    std::uint32_t sleepMs;
  };
  const Row rows[] = {
      {0, 1, false, TickNeed::kEveryTick, 0},    {21, 1, false, TickNeed::kEveryTick, 0},
      {22, 1, false, TickNeed::kWait, 2},        {499, 1, false, TickNeed::kWait, 479},
      {71, 7, false, TickNeed::kWait, 477},      {3, 7, false, TickNeed::kEveryTick, 0},
      {4615, 13, false, TickNeed::kWait, 59975}, {499, 1, true, TickNeed::kEveryTick, 479},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(DecideTickNeed(true, r.owed, r.waitTicks, r.periodMs), r.need) << r.waitTicks;
    EXPECT_EQ(WaitSleepMs(r.waitTicks, r.periodMs), r.sleepMs) << r.waitTicks;
  }
  // Not playing: as before, whatever the wait.
  EXPECT_EQ(DecideTickNeed(false, false, 500, 1), TickNeed::kNone);
  EXPECT_EQ(DecideTickNeed(false, true, 500, 1), TickNeed::kRetryOwed);
  // After a sleep: the ticks whose time passed but one, never one too many.
  EXPECT_EQ(TicksToSkip(0, 1000), 0u);
  EXPECT_EQ(TicksToSkip(1999, 1000), 0u);
  EXPECT_EQ(TicksToSkip(2000, 1000), 1u);
  EXPECT_EQ(TicksToSkip(479500, 1000), 478u);
  EXPECT_EQ(TicksToSkip(477000, 7000), 67u);
  EXPECT_EQ(TicksToSkip(5000, 0), 0u);
}

}  // namespace
