// The driver host's request dispatch and platform, driven the way the pipe server and the tick
// thread drive it, with ticks fired by hand.
#include "driverhost/driver_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "common/control_codes.h"
#include "driver/sim/registry_map.h"
#include "driverhost/joystick_axes.h"
#include "driverhost/joystick_source.h"
#include "driverhost/poll_rule.h"
#include "tests/support/forced_pass.h"

namespace {

// Records what is sent; takes at most `takes` events of a call.
struct KeySink final : KeyOutput {
  std::vector<ForcedKeyEvent> events;
  std::uint32_t takes = kMaxPassBytes;
  std::uint32_t Send(const ForcedKeyEvent* e, std::uint32_t count) override {
    events.insert(events.end(), e, e + count);
    return count < takes ? count : takes;
  }
};

struct MapRegistry final : HostRegistry {
  RegistryMap map;
  std::uint32_t Open(RegKey parent, const char* subKey, RegKey* key) override {
    return map.Open(parent, subKey, key);
  }
  std::uint32_t Enum(RegKey key, std::uint32_t index, char* name, std::uint32_t size) override {
    return map.Enum(key, index, name, size);
  }
  std::uint32_t Query(RegKey key, const char* name, void* data, std::uint32_t* size) override {
    return map.Query(key, name, data, size);
  }
  std::uint32_t Close(RegKey key) override { return map.Close(key); }
};

struct Answer {
  std::uint32_t result;
  Bytes out;
};

class DriverHostTest : public ::testing::Test {
 protected:
  KeySink keys;
  MapRegistry registry;
  std::unique_ptr<DriverHost> host = std::make_unique<DriverHost>(&keys, &registry);
  std::uint32_t nowMs = 1000;  // the driver's clock, moved by hand

  void SetUp() override {
    host->SetClock([](void* ms) { return *static_cast<std::uint32_t*>(ms); }, &nowMs);
  }
  // Lets the repeat delay pass: the next poll of a held button plays it again.
  void PastRepeatDelay() { nowMs += kRepeatDelayMs; }

  void Start() {
    std::uint32_t config = 99;
    ASSERT_EQ(host->Start(1, &config), 1u);
    ASSERT_EQ(config, kConfigSuccess);
  }

  Answer Send(LinkKind kind, std::uint32_t code, const Bytes& in, std::uint32_t outSize) {
    Answer answer{0, Bytes(outSize, 0xCC)};
    const LinkRequest request{static_cast<std::uint32_t>(kind), code, in.data(),
                              static_cast<std::uint32_t>(in.size()), outSize};
    std::uint32_t returned = 0xFFFF;
    answer.result = host->Serve(request, answer.out.data(), &returned);
    EXPECT_LE(returned, outSize);
    answer.out.resize(returned);
    return answer;
  }

  void SendTable(int record, std::initializer_list<Bytes> steps) {
    Bytes table(sizeof(MacroTable), 0);
    auto* r = reinterpret_cast<MacroRecord*>(table.data() + sizeof(MacroRecord) * record);
    int j = 0;
    for (const Bytes& step : steps) {
      r->keyCount[j] = static_cast<std::uint8_t>(step.size());
      std::memcpy(r->slot[j], step.data(), step.size());
      ++j;
    }
    r->stepCount = static_cast<std::uint8_t>(j);
    ASSERT_EQ(Send(LinkKind::kDeviceIoControl, IOCTL_SET_MACRO_TABLE, table, 0).result, 0u);
  }
  void Enable(std::uint32_t on) {
    ASSERT_EQ(Send(LinkKind::kDeviceIoControl, IOCTL_SET_MACRO_ENABLE, Words({on}), 0).result, 0u);
  }
  Answer Controller(std::uint32_t buttons, std::uint32_t a0 = 1000, std::uint32_t a1 = 1000,
                    std::uint32_t a2 = 1000, std::uint32_t a3 = 1000) {
    return Send(LinkKind::kSetController, 0, Words({buttons, a0, a1, a2, a3}), 0);
  }
  Answer Poll(std::uint32_t id) {
    Bytes info = Words({kJoyInfoExBytes, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    return Send(LinkKind::kJoystickPoll, id, info, kJoyInfoExBytes);
  }
  std::vector<Pass> TakeKeys() {
    const Answer a = Send(LinkKind::kTakeForcedKeys, 0, {}, kLinkMaxBuffer);
    EXPECT_EQ(a.result, 0u);
    return PassesFromAnswer(a.out);
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) {
      host->Tick();
    }
  }
};

TEST_F(DriverHostTest, DeviceIoControlAnswersAsTheDriver) {
  Start();
  const Answer state = Send(LinkKind::kDeviceIoControl, IOCTL_QUERY_STATE, {}, 4);
  EXPECT_EQ(state.result, 0u);
  EXPECT_EQ(state.out, (Bytes{0x01, 0x00}));
  EXPECT_EQ(Send(LinkKind::kDeviceIoControl, 0x8004, {}, 4).result, kResultNotSupported);
  EXPECT_EQ(Send(LinkKind::kDeviceIoControl, IOCTL_CLOSE, {}, 0).result, 0u);
  host->Stop();
  EXPECT_EQ(Send(LinkKind::kDeviceIoControl, IOCTL_QUERY_STATE, {}, 2).out, (Bytes{0x00, 0x00}));
}

TEST_F(DriverHostTest, PolledButtonPlaysIntoLogAndKeyboard) {
  Start();
  SendTable(4, {{0x1D, 0x2E}});
  Enable(1);
  ASSERT_EQ(Controller(0x1, 1234, 2047).result, 0u);
  const Answer poll = Poll(0);
  ASSERT_EQ(poll.result, kJoyNoError);
  ASSERT_EQ(poll.out.size(), kJoyInfoExBytes);
  EXPECT_EQ(WordAt(poll.out, kJoyInfoXOffset), 1232u);
  EXPECT_EQ(WordAt(poll.out, kJoyInfoYOffset), 2044u);
  EXPECT_EQ(WordAt(poll.out, kJoyInfoButtonsOffset), 0x1u);
  EXPECT_EQ(WordAt(poll.out, 4), 0xFFu);  // the caller's flags come back as sent
  const std::uint32_t t = host->ticks() + 1;
  Ticks(20);
  EXPECT_EQ(TakeKeys(), (std::vector<Pass>{{t, {0x1D, 0x2E}}, {t + 8, {0x9D, 0xAE}}}));
  EXPECT_EQ(
      keys.events,
      (std::vector<ForcedKeyEvent>{
          {0x1D, false, false}, {0x2E, false, false}, {0x1D, false, true}, {0x2E, false, true}}));
  EXPECT_EQ(TakeKeys(), std::vector<Pass>{});  // taken entries are gone
}

TEST_F(DriverHostTest, PollAnswersEveryFieldFromTheDriver) {
  Start();
  Controller(0x5, 1234, 2047);
  // A zeroed request and one full of leftovers get the same answer: nothing of theirs comes
  // back but the size and the flags.
  const Bytes zeroed = Words({kJoyInfoExBytes, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  Bytes leftovers = Words({kJoyInfoExBytes, 0xFF});
  leftovers.resize(kJoyInfoExBytes, 0xA5);
  const Bytes expected =
      Words({kJoyInfoExBytes, 0xFF, 1232, 2044, 0, 0, 0, 0, 0x5, 2, kJoyPovCentred, 0, 0});
  for (const Bytes& in : {zeroed, leftovers}) {
    const Answer poll = Send(LinkKind::kJoystickPoll, 0, in, kJoyInfoExBytes);
    ASSERT_EQ(poll.result, kJoyNoError);
    EXPECT_EQ(poll.out, expected);
  }
}

struct WakeCounter final : TickWake {
  int wakes = 0;
  void Wake() override { ++wakes; }
};

// The tick thread asks SleepIfIdle before every tick and sleeps while it says so; these drive the
// host the same way. Whatever a driver entry does without a button down leaves nothing to tick
// for; the entry that queues a record wakes the thread once, and the ticks then run until the last
// key-up, on the same timeline as ever.
TEST_F(DriverHostTest, TicksRunOnlyFromTheEntryThatQueuesARecordToItsLastKeyUp) {
  WakeCounter wake;
  host->SetTickWake(&wake);
  host->SetOwnPoll(false);  // the programs' entries alone
  Start();
  SendTable(4, {{0x1E}, {0x30}});
  Enable(1);
  EXPECT_TRUE(host->SleepIfIdle());
  for (int i = 0; i < 5; ++i) {
    ASSERT_EQ(Poll(0).result, kJoyNoError);
    ASSERT_EQ(Send(LinkKind::kDosPortAccess, kDosAccessByteOutput, {0x00}, 0).result, 0u);
  }
  Enable(0);
  Controller(0x1);
  ASSERT_EQ(Poll(0).result, kJoyNoError);  // output off: nothing is queued
  Enable(1);
  EXPECT_EQ(wake.wakes, 0);
  EXPECT_TRUE(host->SleepIfIdle());

  struct Row {
    const char* label;
    std::function<void()> queue;
  } const rows[] = {
      {"joystick poll", [&] { ASSERT_EQ(Poll(0).result, kJoyNoError); }},
      {"DOS port write", [&] { Send(LinkKind::kDosPortAccess, kDosAccessByteOutput, {0x00}, 0); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    const int before = wake.wakes;
    TakeKeys();
    Controller(0x1);
    row.queue();
    EXPECT_EQ(wake.wakes, before + 1);
    Controller(0);
    ASSERT_EQ(Poll(0).result, kJoyNoError);  // busy, not asleep: no second wake
    EXPECT_EQ(wake.wakes, before + 1);
    const std::uint32_t t = host->ticks() + 1;
    int ran = 0;
    std::vector<std::uint32_t> said;  // the ticks that said they forced keys
    while (!host->SleepIfIdle() && ran < 100) {
      if (host->Tick()) {
        said.push_back(host->ticks());
      }
      ++ran;
    }
    EXPECT_EQ(ran, 20);
    EXPECT_EQ(TakeKeys(), (std::vector<Pass>{
                              {t, {0x1E}}, {t + 8, {0x9E}}, {t + 11, {0x30}}, {t + 19, {0xB0}}}));
    EXPECT_EQ(said, (std::vector<std::uint32_t>{t, t + 8, t + 11, t + 19}));
  }
}

// A record queued while another plays needs no wake: the ticks run on into it.
TEST_F(DriverHostTest, ARecordQueuedDuringPlaybackIsTakenUpWithoutSleeping) {
  WakeCounter wake;
  host->SetTickWake(&wake);
  host->SetOwnPoll(false);  // the programs' polls alone
  Start();
  SendTable(4, {{0x1E}});
  Enable(1);
  Controller(0x1);
  ASSERT_TRUE(host->SleepIfIdle());
  ASSERT_EQ(Poll(0).result, kJoyNoError);
  ASSERT_FALSE(host->SleepIfIdle());
  Ticks(3);
  PastRepeatDelay();
  ASSERT_EQ(Poll(0).result, kJoyNoError);  // the button still down: queued behind the first
  int ran = 0;
  while (!host->SleepIfIdle() && ran < 100) {
    host->Tick();
    ++ran;
  }
  EXPECT_EQ(wake.wakes, 1);
  const std::vector<Pass> passes = TakeKeys();
  ASSERT_EQ(passes.size(), 4u);
  EXPECT_EQ(passes[2].tick, passes[1].tick + 1);  // the queued copy starts at the next tick
  EXPECT_EQ(passes[3].tick, passes[2].tick + 8);
}

// After the driver stops no tick is scheduled, so even a queued record needs no ticks.
TEST_F(DriverHostTest, AStoppedDriverNeedsNoTicks) {
  Start();
  SendTable(4, {{0x1E}});
  Enable(1);
  Controller(0x1);
  ASSERT_EQ(Poll(0).result, kJoyNoError);
  ASSERT_FALSE(host->SleepIfIdle());
  host->Stop();
  EXPECT_TRUE(host->SleepIfIdle());
}

// A key-up the input refused is sent again; once playback is idle no tick runs for it: the
// thread sleeps and retries it now and then (RetryOwedKeys), until it is taken. Replacing the
// table (which resets playback) or stopping does not lose it. The key log keeps the passes as the
// driver forced them.
TEST_F(DriverHostTest, ARefusedKeyUpIsSentAgainUntilTakenWhateverThePlaybackDoes) {
  const ForcedKeyEvent up = {0x1E, false, true};
  struct Row {
    const char* label;
    std::function<void()> between;  // while the key-up is owed
  } const rows[] = {
      {"ticks alone", [] {}},
      {"table replaced", [&] { SendTable(4, {{0x30}}); }},
      {"output off", [&] { Enable(0); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    host = std::make_unique<DriverHost>(&keys, &registry);
    keys = KeySink{};
    WakeCounter wake;
    host->SetTickWake(&wake);
    Start();
    SendTable(4, {{0x1E}});
    Enable(1);
    Controller(0x1);
    Controller(0);
    Ticks(1);  // the key-down, taken
    keys.takes = 0;
    Ticks(8);  // the key-up, refused
    ASSERT_EQ(keys.events.back(), up);
    const std::size_t sent = keys.events.size();
    row.between();
    bool retry = false;
    EXPECT_TRUE(host->SleepIfIdle(&retry));
    EXPECT_TRUE(retry);
    for (int i = 0; i < 3; ++i) {
      host->RetryOwedKeys();
    }
    EXPECT_EQ(keys.events.size(), sent + 3);
    keys.takes = kMaxPassBytes;
    host->RetryOwedKeys();
    EXPECT_EQ(keys.events.back(), up);
    EXPECT_TRUE(host->SleepIfIdle(&retry));
    EXPECT_FALSE(retry);
    Ticks(5);
    host->RetryOwedKeys();
    EXPECT_EQ(keys.events.size(), sent + 4);
    const std::vector<Pass> log = TakeKeys();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].keys, Bytes{0x9E});
  }
}

// A reset that releases a held chord into a refusing input owes its key-ups too; the host's stop
// gives owed key-ups a last try.
TEST_F(DriverHostTest, AChordReleasedIntoARefusingInputIsOwedAndStopTriesItOnceMore) {
  Start();
  SendTable(4, {{0x1D, 0x2E}});
  Enable(1);
  Controller(0x1);
  Ticks(1);  // the chord goes down
  keys.takes = 0;
  SendTable(4, {{0x30}});  // the reset releases it: refused
  bool retry = false;
  EXPECT_TRUE(host->SleepIfIdle(&retry));
  EXPECT_TRUE(retry);
  keys.takes = 1;
  Ticks(1);  // Ctrl comes up, C stays owed
  keys.takes = kMaxPassBytes;
  keys.events.clear();
  host->Stop();
  EXPECT_EQ(keys.events, (std::vector<ForcedKeyEvent>{{0x2E, false, true}}));
  EXPECT_TRUE(host->SleepIfIdle(&retry));
  EXPECT_FALSE(retry);
}

// While a record plays, an owed key-up keeps every tick running and goes again at the ledger's
// pace; once the record ends, the thread may sleep with the key-up still owed, and the next
// record wakes it as ever.
TEST_F(DriverHostTest, OwedKeyUpsDuringPlaybackTickOnAndAfterItSleep) {
  WakeCounter wake;
  host->SetTickWake(&wake);
  Start();
  SendTable(4, {{0x1E}, {0x30}});
  Enable(1);
  Controller(0x1);
  Controller(0);
  Ticks(1);  // A goes down
  keys.takes = 0;
  Ticks(8);  // A's key-up refused
  bool retry = false;
  ASSERT_FALSE(host->SleepIfIdle(&retry));  // B, the record's second step, still to play
  const std::size_t sent = keys.events.size();
  Ticks(3);
  const ForcedKeyEvent upA = {0x1E, false, true};
  EXPECT_EQ(
      std::count(keys.events.begin() + static_cast<std::ptrdiff_t>(sent), keys.events.end(), upA),
      3);  // retried at each tick, B going down meanwhile
  for (int i = 0; i < 40 && !host->SleepIfIdle(&retry); ++i) {
    Ticks(1);
  }
  EXPECT_TRUE(host->SleepIfIdle(&retry));
  EXPECT_TRUE(retry);
  const int wakes = wake.wakes;
  keys.takes = kMaxPassBytes;
  Controller(0x1);  // a new press queues a record: the thread ticks again
  EXPECT_EQ(wake.wakes, wakes + 1);
  EXPECT_FALSE(host->SleepIfIdle(&retry));
  const std::size_t before = keys.events.size();
  Ticks(1);
  // The owed key-up goes first, before the new record's key-down.
  ASSERT_GT(keys.events.size(), before);
  EXPECT_EQ(keys.events[before], upA);
  EXPECT_FALSE(host->SleepIfIdle(&retry) && retry);
}

// A press reaches the playback at once with no program polling: the host polls itself. A held
// button repeats only at the programs' polls, as before; moving a stick while it is held polls
// nothing.
TEST_F(DriverHostTest, OwnPollPlaysAPressAtOnceAndLeavesRepeatsToThePrograms) {
  WakeCounter wake;
  host->SetTickWake(&wake);
  Start();
  SendTable(4, {{0x1D, 0x2E}});
  Enable(1);
  ASSERT_TRUE(host->SleepIfIdle());
  const std::uint32_t t = host->ticks() + 1;
  ASSERT_EQ(Controller(0x1).result, 0u);
  EXPECT_EQ(wake.wakes, 1);
  ASSERT_FALSE(host->SleepIfIdle());
  Ticks(20);
  EXPECT_EQ(TakeKeys(), (std::vector<Pass>{{t, {0x1D, 0x2E}}, {t + 8, {0x9D, 0xAE}}}));
  Controller(0x1, 1600, 400);  // held, the stick moves
  Controller(0x1, 1600, 400);  // the same state sent again
  EXPECT_TRUE(host->SleepIfIdle());
  // A program's poll within the repeat delay sees the button down and plays nothing: one tap, one
  // play. Past the delay it plays again.
  Answer held = Poll(0);
  ASSERT_EQ(held.result, kJoyNoError);
  EXPECT_EQ(WordAt(held.out, kJoyInfoButtonsOffset), 0x1u);
  EXPECT_TRUE(host->SleepIfIdle());
  nowMs += kRepeatDelayMs - 1;
  ASSERT_EQ(Poll(0).result, kJoyNoError);
  EXPECT_TRUE(host->SleepIfIdle());
  nowMs += 1;
  ASSERT_EQ(Poll(0).result, kJoyNoError);
  EXPECT_FALSE(host->SleepIfIdle());
  Ticks(20);
  EXPECT_EQ(TakeKeys().size(), 2u);
  Controller(0);  // released: the poll raises nothing
  EXPECT_TRUE(host->SleepIfIdle());
  EXPECT_EQ(wake.wakes, 2);
}

// With output off the host does not poll on its own, so a release can go unseen; a new table
// starts the tap rule afresh and the next press plays at once (it was held back before).
TEST_F(DriverHostTest, APressAfterAnUnseenReleasePlaysWithTheNextTable) {
  Start();
  SendTable(4, {{0x1E}});
  Controller(0x1);
  ASSERT_EQ(Poll(0).result, kJoyNoError);  // output off: seen down, nothing queued
  Controller(0);                           // no poll sees the release
  SendTable(4, {{0x1D, 0x2E}});
  Enable(1);
  const std::uint32_t t = host->ticks() + 1;
  Controller(0x1);
  Controller(0);
  Ticks(20);
  EXPECT_EQ(TakeKeys(), (std::vector<Pass>{{t, {0x1D, 0x2E}}, {t + 8, {0x9D, 0xAE}}}));
}

// Every controller source makes the host poll, for the buttons and for axis 3 alike; with macro
// output off, or the host's own poll switched off, a press queues nothing.
TEST_F(DriverHostTest, OwnPollFollowsEverySourceUnlessOutputOrItIsOff) {
  Start();
  Bytes table(sizeof(MacroTable), 0);
  for (const auto& [record, key] : {std::pair{4, 0x1E}, {5, 0x30}, {8, 0x2E}, {9, 0x20}}) {
    std::uint8_t* r = table.data() + sizeof(MacroRecord) * record;
    r[0] = 1;
    r[1] = 1;
    r[11] = static_cast<std::uint8_t>(key);
  }
  ASSERT_EQ(Send(LinkKind::kDeviceIoControl, IOCTL_SET_MACRO_TABLE, table, 0).result, 0u);
  ASSERT_EQ(Poll(0).result, kJoyNoError);  // the centres captured at rest, as the agent's poll does
  JoystickReading pad{};
  pad.axes = 4;
  for (std::uint32_t& maximum : pad.maximum) {
    maximum = 1000;
  }
  for (std::uint32_t& position : pad.position) {
    position = 500;
  }
  struct Row {
    const char* label;
    bool output, ownPoll;
    std::function<void()> press;
    Bytes keyDown;  // empty: nothing plays
  } const rows[] = {
      {"the link", true, true, [&] { Controller(0x2); }, {0x30}},
      {"the window's button", true, true, [&] { host->SetControllerButton(0, true); }, {0x1E}},
      {"the window's axis 3", true, true, [&] { host->SetControllerAxis(3, 1501); }, {0x20}},
      {"a pad's button 5",
       true,
       true,
       [&] {
         pad.buttons = kPadButton5;
         host->SetController(ControllerFromJoystick(pad));
       },
       {0x2E}},
      {"output off", false, true, [&] { Controller(0x2); }, {}},
      {"own poll off", true, false, [&] { Controller(0x2); }, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    host->SetOwnPoll(row.ownPoll);
    Enable(row.output ? 1 : 0);
    row.press();
    EXPECT_EQ(host->SleepIfIdle(), row.keyDown.empty());
    Ticks(20);
    const std::vector<Pass> passes = TakeKeys();
    EXPECT_EQ(passes.empty() ? Bytes{} : passes[0].keys, row.keyDown);
    host->SetOwnPoll(true);
    Enable(0);
    Controller(0);
  }
  // What the editor's controller-button poll sees of a pad's buttons 5 and 6: 16 and 32.
  for (const auto& [button, word] : {std::pair{kPadButton5, 16u}, {kPadButton6, 32u}}) {
    pad.buttons = button;
    host->SetController(ControllerFromJoystick(pad));
    EXPECT_EQ(WordAt(Poll(1).out, kJoyInfoButtonsOffset), word);
  }
}

// The rule's word is the one the driver's poll answers, on the host's own port model: at the
// first poll (the centre taken from axis 3), against that centre, and where the sample fails.
TEST_F(DriverHostTest, PollRuleComputesThePollsAnswer) {
  Start();
  constexpr std::uint32_t kNever = kAbsentAxisReads;
  const ControllerState rows[] = {
      {0x1, {1000, 1000, 1000, 1200}},  // the first poll: centre 1200
      {0x0, {1000, 1000, 1000, 599}},
      {0x0, {1000, 1000, 1000, 600}},
      {0x3, {1000, 1000, 1000, 1801}},
      {0x8, {8192, 0, kNever, 8192}},
      {0xF, {0, 0, 0, 0}},
      {0x1, {8193, 1000, 1000, 1000}},
      {0x1, {1000, kNever, 1000, 1000}},
      {0x2, {1000, 1000, 1000, 8193}},
  };
  for (const ControllerState& state : rows) {
    SCOPED_TRACE(::testing::Message()
                 << "buttons " << state.buttons << " axis 3 " << state.axisReads[3]);
    host->SetController(state);
    const DriverState& driver = host->driverState();
    const PollView view{driver.centreAxis3, driver.captureCentre3 != 0, true};
    std::uint32_t word = 0;
    const bool answers = PollButtonWord(state, view, &word);
    const Answer poll = Poll(0);
    ASSERT_EQ(poll.result == kJoyNoError, answers);
    if (answers) {
      EXPECT_EQ(WordAt(poll.out, kJoyInfoButtonsOffset), word);
    }
  }
}

// The tick period is the host's: a sender sets it for the table it sends; the driver core never
// sees the code. Out of range or short, it is refused and the period stays.
TEST_F(DriverHostTest, TickPeriodIsTakenFromOneToFiftyMilliseconds) {
  Start();
  EXPECT_EQ(host->tickPeriodMs(), 1u);
  struct Case {
    Bytes in;
    std::uint32_t result;
    std::uint32_t periodAfter;
  };
  const Case cases[] = {
      {Words({7}), kResultSuccess, 7},           {Words({13}), kResultSuccess, 13},
      {Words({0}), kResultInvalidParameter, 13}, {Words({51}), kResultInvalidParameter, 13},
      {Bytes{7, 0}, kResultBufferTooSmall, 13},  {Words({50}), kResultSuccess, 50},
      {Words({1}), kResultSuccess, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Send(LinkKind::kDeviceIoControl, IOCTL_SET_TICK_PERIOD, c.in, 0).result, c.result);
    EXPECT_EQ(host->tickPeriodMs(), c.periodAfter);
  }
}

// The controller setting's control reaches the host's reader, not the driver, and asks nothing.
TEST_F(DriverHostTest, TheControllerSettingControlTellsTheReader) {
  Start();
  EXPECT_EQ(Send(LinkKind::kDeviceIoControl, IOCTL_CONTROLLER_CHANGED, {}, 0).result,
            kResultSuccess);  // no one to tell yet
  int told = 0;
  host->SetControllerSettingHook([](void* count) { ++*static_cast<int*>(count); }, &told);
  EXPECT_EQ(Send(LinkKind::kDeviceIoControl, IOCTL_CONTROLLER_CHANGED, {}, 0).result,
            kResultSuccess);
  EXPECT_EQ(told, 1);
  EXPECT_EQ(Send(LinkKind::kDeviceIoControl, IOCTL_QUERY_STATE, {}, 2).result, kResultSuccess);
  EXPECT_EQ(told, 1);
}

// At a slower period the engine's timeline in ticks is the same, and a table replaced while a
// chord is down still lets it go.
TEST_F(DriverHostTest, ATableReplacedMidChordAtASlowPeriodReleasesTheChord) {
  Start();
  ASSERT_EQ(Send(LinkKind::kDeviceIoControl, IOCTL_SET_TICK_PERIOD, Words({13}), 0).result, 0u);
  SendTable(4, {{0x2A, 0x1E}, {0x1E}});
  Enable(1);
  const std::uint32_t t = host->ticks() + 1;
  Controller(0x1);
  Ticks(4);
  SendTable(4, {{0x30}});
  Ticks(20);
  EXPECT_EQ(TakeKeys(), (std::vector<Pass>{{t, {0x2A, 0x1E}}, {t + 3, {0xAA, 0x9E}}}));
}

TEST_F(DriverHostTest, StopReleasesAHeldChord) {
  Start();
  SendTable(4, {{0xE0, 0x1D}});
  Enable(1);
  Controller(0x1);
  ASSERT_EQ(Poll(0).result, kJoyNoError);
  Ticks(3);
  host->Stop();
  Ticks(20);  // no tick is scheduled any more
  const std::vector<Pass> passes = TakeKeys();
  ASSERT_EQ(passes.size(), 2u);
  EXPECT_EQ(passes[1].keys, (Bytes{0xE0, 0x9D}));
  EXPECT_EQ(keys.events.back(), (ForcedKeyEvent{0x1D, true, true}));
}

TEST_F(DriverHostTest, PollFailuresAnswerTheJoystickCodes) {
  Start();
  EXPECT_EQ(Poll(16).result, kJoyErrParms);
  Controller(0, PortModel::kNeverRunsOut);
  const Answer stuck = Poll(0);
  EXPECT_EQ(stuck.result, kJoyErrUnplugged);
  EXPECT_TRUE(stuck.out.empty());
  Bytes shortInfo = Words({kJoyInfoExBytes, 0, 0});
  EXPECT_EQ(Send(LinkKind::kJoystickPoll, 0, shortInfo, kJoyInfoExBytes).result, kJoyErrParms);
}

TEST_F(DriverHostTest, EmptyPortEndsAHeldButtonsReplays) {
  Start();
  SendTable(4, {{0x1E}});
  Enable(1);
  Controller(0x1);
  ASSERT_EQ(Poll(0).result, kJoyNoError);
  Ticks(20);
  ASSERT_EQ(TakeKeys().size(), 2u);
  // The joystick source lost its stick while button 1 was down.
  host->SetController(NoControllerState());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Poll(0).result, kJoyErrUnplugged);
    Ticks(20);
  }
  EXPECT_EQ(TakeKeys(), std::vector<Pass>{});
}

TEST_F(DriverHostTest, WindowControlsChangeOnlyTheirOwnField) {
  Start();
  Controller(0x8, 403, 800, 1000, 1200);
  host->SetControllerButton(1, true);
  host->SetControllerAxis(2, 1500);
  ControllerState c = host->controller();
  EXPECT_EQ(c.buttons, 0xAu);
  EXPECT_EQ(c.axisReads[0], 403u);
  EXPECT_EQ(c.axisReads[1], 800u);
  EXPECT_EQ(c.axisReads[2], 1500u);
  EXPECT_EQ(c.axisReads[3], 1200u);
  host->SetControllerButton(3, false);
  host->SetControllerButton(4, true);  // no such button
  host->SetControllerAxis(4, 1);       // no such axis
  c = host->controller();
  EXPECT_EQ(c.buttons, 0x2u);
  EXPECT_EQ(c.axisReads[3], 1200u);
}

// Two sources that each change their own button at the same time never undo each other's change,
// as a read and a write under separate holds would.
TEST_F(DriverHostTest, ConcurrentButtonChangesAreNotLost) {
  Start();
  constexpr int kRounds = 20000;
  auto toggle = [this](std::uint32_t button) {
    for (int i = 0; i < kRounds; ++i) {
      host->SetControllerButton(button, i % 2 == 0);
    }
    host->SetControllerButton(button, true);
  };
  std::thread first(toggle, 0);
  std::thread second(toggle, 1);
  first.join();
  second.join();
  EXPECT_EQ(host->controller().buttons, 0x3u);
}

TEST_F(DriverHostTest, HalfRuleButtonsAppearAtATypeOnePoll) {
  Start();
  ASSERT_EQ(Poll(0).result, kJoyNoError);  // captures the centres: all axes at 1000
  struct Row {
    std::uint32_t axis3, buttons;
  } const rows[] = {{499, 0x10}, {500, 0}, {1500, 0}, {1501, 0x20}};
  for (const Row& row : rows) {
    Controller(0x2, 1000, 1000, 1000, row.axis3);
    const Answer poll = Poll(0);
    ASSERT_EQ(poll.result, kJoyNoError);
    EXPECT_EQ(WordAt(poll.out, kJoyInfoButtonsOffset), 0x2u | row.buttons) << row.axis3;
  }
}

TEST_F(DriverHostTest, CalibrationComesFromTheHostRegistry) {
  const std::string joystick = "System\\CurrentControlSet\\Control\\MediaResources\\Joystick\\Dev";
  registry.map.SetDword(joystick, "DevNode", 1);
  registry.map.AddKey(joystick + "\\CurrentJoystickSettings");
  Bytes config(kCalibrationBytes, 0);
  const Bytes minimum = Words({100}), maximum = Words({2900});  // centre 1500, not the rest 1000
  std::copy(minimum.begin(), minimum.end(), config.begin() + 12);
  std::copy(maximum.begin(), maximum.end(), config.begin() + 36);
  registry.map.SetValue(joystick + "\\JoystickSettings\\Zolvan Pelkorn Programmable T63",
                        "Joystick1Configuration", config);
  Start();
  EXPECT_EQ(registry.map.openHandles(), 0u);
  // The half rule measures against the registry's centre: no centre is captured from the rest.
  for (const auto& [axis3, derived] :
       {std::pair{749u, 0x10u}, {750u, 0u}, {2250u, 0u}, {2251u, 0x20u}}) {
    Controller(0, 1000, 1000, 1000, axis3);
    const Answer poll = Poll(0);
    ASSERT_EQ(poll.result, kJoyNoError);
    EXPECT_EQ(WordAt(poll.out, kJoyInfoButtonsOffset), derived) << axis3;
  }
}

TEST_F(DriverHostTest, DosPortAccessRunsTheImitatedPort) {
  Start();
  auto read = [&] {
    const Answer a = Send(LinkKind::kDosPortAccess, 0, {}, 1);
    EXPECT_EQ(a.result, 0u);
    return a.out.size() == 1 ? a.out[0] : -1;
  };
  EXPECT_EQ(read(), 0xF0);
  Controller(0x2, 403, 800);
  const Answer write = Send(LinkKind::kDosPortAccess, kDosAccessByteOutput, {0x00}, 0);
  EXPECT_EQ(write.result, 0u);
  EXPECT_TRUE(write.out.empty());
  int axis0 = 0, axis1 = 0;
  for (int i = 0; i < 1000; ++i) {
    const int v = read();
    EXPECT_EQ(v & 0xF0, 0xD0);
    axis0 += v & 1;
    axis1 += (v >> 1) & 1;
  }
  EXPECT_EQ(axis0, 399);
  EXPECT_EQ(axis1, 799);
}

TEST_F(DriverHostTest, MisfitBuffersAreRefusedAndChangeNothing) {
  Start();
  Controller(0x1, 403, 800);
  struct Row {
    const char* label;
    LinkKind kind;
    std::uint32_t code;
    Bytes in;
    std::uint32_t outSize;
  } const rows[] = {
      {"controller of 19 bytes", LinkKind::kSetController, 0, Bytes(19, 0), 0},
      {"controller of 21 bytes", LinkKind::kSetController, 0, Bytes(21, 0), 0},
      {"port output without its byte", LinkKind::kDosPortAccess, kDosAccessByteOutput, {}, 0},
      {"port read with no room", LinkKind::kDosPortAccess, 0, {}, 0},
      {"port read carrying bytes", LinkKind::kDosPortAccess, 0, {0x00}, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    const Answer a = Send(row.kind, row.code, row.in, row.outSize);
    EXPECT_EQ(a.result, kResultInvalidParameter);
    EXPECT_TRUE(a.out.empty());
    EXPECT_EQ(host->controller().buttons, 0x1u);
    EXPECT_EQ(host->controller().axisReads[0], 403u);
  }
  // No write reached the port: no countdown runs and no button state was taken.
  EXPECT_EQ(Send(LinkKind::kDosPortAccess, 0, {}, 1).out, (Bytes{0xF0}));
}

}  // namespace

namespace {

class HostHoldTest : public DriverHostTest {
 protected:
  void StartHolding(std::uint32_t periodMs) {
    Start();
    ASSERT_EQ(Send(LinkKind::kDeviceIoControl, IOCTL_SET_TICK_PERIOD, Words({periodMs}), 0).result,
              0u);
    ASSERT_EQ(Send(LinkKind::kDeviceIoControl, IOCTL_SET_HOLD_BUTTONS, Words({0x1}), 0).result, 0u);
    SendTable(4, {{0x1E}});
    Enable(1);
  }
};

// The host's own poll brings the release: the key-up is forced in it, at any tick period, and no
// tick runs while the chord is held (the tick count stands still meanwhile). Released within its
// 8 ticks, the chord plays as a tap.
TEST_F(HostHoldTest, ReleaseSeenByTheOwnPollLetsTheKeyGoAtAnyPeriod) {
  struct Case {
    std::uint32_t periodMs;
    int ticksHeld;     // ticks the tick thread would run between the press and the release
    bool upAtRelease;  // the key-up goes out in the release's own poll
  };
  const Case cases[] = {
      {1, 600, true}, {7, 86, true}, {13, 46, true}, {7, 3, false}, {13, 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.periodMs << " ms, " << c.ticksHeld << " ticks");
    host = std::make_unique<DriverHost>(&keys, &registry);
    keys = KeySink{};
    WakeCounter wake;
    host->SetTickWake(&wake);
    StartHolding(c.periodMs);
    EXPECT_EQ(host->tickPeriodMs(), c.periodMs);
    const std::uint32_t t = host->ticks() + 1;
    EXPECT_TRUE(host->SleepIfIdle());
    Controller(0x1);
    EXPECT_EQ(wake.wakes, 1);
    int ticked = 0;
    for (int i = 0; i < c.ticksHeld; ++i) {
      if (!host->SleepIfIdle()) {
        host->Tick();
        ++ticked;
      }
    }
    EXPECT_EQ(ticked, std::min(c.ticksHeld, 9)) << "the ticks stop once the chord is held";
    ASSERT_EQ(keys.events.size(), 1u);
    Controller(0);
    EXPECT_EQ(keys.events.size() == 2, c.upAtRelease);
    Ticks(20);
    EXPECT_EQ(TakeKeys(), (std::vector<Pass>{{t, {0x1E}}, {t + 8, {0x9E}}}));
    EXPECT_EQ(keys.events,
              (std::vector<ForcedKeyEvent>{{0x1E, false, false}, {0x1E, false, true}}));
  }
}

TEST_F(HostHoldTest, NothingHeldIsLeftDownWhenTheHoldEnds) {
  struct Row {
    const char* label;
    std::function<void()> end;
  } const rows[] = {
      {"controller lost", [&] { host->SetController(NoControllerState()); }},
      {"new table", [&] { SendTable(4, {{0x30}}); }},
      {"output off", [&] { Enable(0); }},
      {"host stops", [&] { host->Stop(); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    host = std::make_unique<DriverHost>(&keys, &registry);
    keys = KeySink{};
    StartHolding(1);
    Controller(0x1);
    Ticks(30);
    ASSERT_EQ(keys.events.size(), 1u);
    row.end();
    Ticks(30);
    EXPECT_EQ(keys.events,
              (std::vector<ForcedKeyEvent>{{0x1E, false, false}, {0x1E, false, true}}));
  }
}

// A held chord's key-up that the input refuses is owed, as any key-up is, until taken: the idle
// thread sleeps and its retry sends it.
TEST_F(HostHoldTest, ARefusedReleaseIsOwedUntilTaken) {
  const ForcedKeyEvent up = {0x1E, false, true};
  StartHolding(1);
  Controller(0x1);
  Ticks(30);
  keys.takes = 0;
  Controller(0);
  ASSERT_EQ(keys.events.back(), up);  // sent, refused
  const std::size_t sent = keys.events.size();
  bool retry = false;
  EXPECT_TRUE(host->SleepIfIdle(&retry));
  EXPECT_TRUE(retry);
  host->RetryOwedKeys();
  EXPECT_EQ(keys.events.size(), sent + 1);  // refused again, still owed
  keys.takes = kMaxPassBytes;
  host->RetryOwedKeys();
  EXPECT_EQ(keys.events.size(), sent + 2);
  EXPECT_EQ(keys.events.back(), up);
  EXPECT_TRUE(host->SleepIfIdle(&retry));
  EXPECT_FALSE(retry);
}

}  // namespace
