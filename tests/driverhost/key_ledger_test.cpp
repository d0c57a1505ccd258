// The key ledger against a keyboard input that takes a scripted number of events of each call:
// what is sent, what each pass reports as not taken and which keys the input is left holding.
#include "driverhost/key_ledger.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <vector>

#include "tests/support/byte_words.h"

namespace {

// Takes the scripted count of each call (all of it once the script is used up) and keeps which
// keys are down, as the system's input would.
struct ScriptedInput final : KeyOutput {
  std::deque<std::uint32_t> takes;
  std::vector<Bytes> calls;  // each call's events as set-1 bytes
  std::array<bool, 256> down{};

  std::uint32_t Send(const ForcedKeyEvent* events, std::uint32_t count) override {
    std::uint32_t taken = count;
    if (!takes.empty()) {
      taken = takes.front() < count ? takes.front() : count;
      takes.pop_front();
    }
    Bytes call;
    for (std::uint32_t i = 0; i < count; ++i) {
      if (events[i].extended) {
        call.push_back(0xE0);
      }
      call.push_back(static_cast<std::uint8_t>(events[i].scanCode | (events[i].keyUp ? 0x80 : 0)));
      if (i < taken) {
        down[events[i].scanCode | (events[i].extended ? 0x80 : 0)] = !events[i].keyUp;
      }
    }
    calls.push_back(call);
    return taken;
  }
  Bytes Held() const {
    Bytes held;
    for (int key = 0; key < 256; ++key) {
      if (down[key]) {
        held.push_back(static_cast<std::uint8_t>(key));
      }
    }
    return held;
  }
};

// A pass of the driver's bytes into the ledger; its not-taken count.
std::uint32_t Pass(KeyLedger& ledger, KeyOutput& out, const Bytes& codes) {
  ForcedKeyEvent events[kMaxPassBytes];
  const std::uint32_t made =
      TranslateKeyPass(codes.data(), static_cast<std::uint32_t>(codes.size()), events);
  return ledger.Pass(out, events, made);
}

const Bytes kTick = {};  // a step with no pass: one tick

struct Row {
  const char* label;
  std::vector<Bytes> steps;            // passes, and ticks between them
  std::deque<std::uint32_t> takes;     // events the input takes of each call, in order
  std::vector<Bytes> calls;            // what reached the input, call by call
  std::vector<std::uint32_t> refused;  // each pass's bytes not taken
};

TEST(KeyLedger, NoKeyIsLeftDownWhateverTheInputRefuses) {
  const Row rows[] = {
      {"all taken",
       {{0x1D, 0x2E}, kTick, {0x9D, 0xAE}, kTick},
       {},
       {{0x1D, 0x2E}, {0x9D, 0xAE}},
       {0, 0}},
      {"key-up refused once, then taken at the next tick",
       {{0x1D, 0x2E}, {0x9D, 0xAE}, kTick, kTick},
       {2, 0, 2},
       {{0x1D, 0x2E}, {0x9D, 0xAE}, {0x9D, 0xAE}},
       {0, 2}},
      {"half a key-down pass taken: only the key that went down comes up",
       {{0x1D, 0x2E}, kTick, {0x9D, 0xAE}, kTick},
       {1},
       {{0x1D, 0x2E}, {0x9D}},
       {1, 1}},
      {"half a key-up pass taken: the rest is owed",
       {{0x1D, 0x2E}, {0x9D, 0xAE}, kTick, kTick},
       {2, 1},
       {{0x1D, 0x2E}, {0x9D, 0xAE}, {0xAE}},
       {0, 1}},
      {"key-down refused: no key-up follows",
       {{0x1D, 0x2E}, kTick, {0x9D, 0xAE}, kTick},
       {0},
       {{0x1D, 0x2E}},
       {2, 2}},
      {"an extended key is owed as extended, its prefix counted",
       {{0xE0, 0x48, 0x2A}, {0xE0, 0xC8, 0xAA}, kTick},
       {2, 0},
       {{0xE0, 0x48, 0x2A}, {0xE0, 0xC8, 0xAA}, {0xAA, 0xE0, 0xC8}},
       {0, 3}},
      {"refused for several ticks: sent at each",
       {{0x1E}, {0x9E}, kTick, kTick, kTick, kTick},
       {1, 0, 0, 0, 1},
       {{0x1E}, {0x9E}, {0x9E}, {0x9E}, {0x9E}},
       {0, 1}},
      {"an owed key pressed again and taken is down, not owed",
       {{0x1E}, {0x9E}, kTick, {0x1E}, kTick, {0x9E}, kTick},
       {1, 0, 0, 1, 1},
       {{0x1E}, {0x9E}, {0x9E}, {0x1E}, {0x9E}},
       {0, 1, 0, 0}},
      {"an owed key pressed again and refused stays owed",
       {{0x1E}, {0x9E}, {0x1E}, kTick},
       {1, 0, 0, 1},
       {{0x1E}, {0x9E}, {0x1E}, {0x9E}},
       {0, 1, 1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    ScriptedInput input;
    input.takes = row.takes;
    KeyLedger ledger;
    std::vector<std::uint32_t> refused;
    for (const Bytes& step : row.steps) {
      if (step.empty()) {
        ledger.Tick(input);
      } else {
        refused.push_back(Pass(ledger, input, step));
      }
    }
    EXPECT_EQ(input.calls, row.calls);
    EXPECT_EQ(refused, row.refused);
    EXPECT_EQ(input.Held(), Bytes{});
    EXPECT_FALSE(ledger.owed());
  }
}

// Refused for a long time (a lock screen): at every tick at first, then at a slower pace, and
// taken at the first turn after the input takes keys again.
TEST(KeyLedger, OwedKeyUpsSlowDownWhileRefusedAndLandOnceTaken) {
  ScriptedInput input;
  input.takes = {2, 0};
  KeyLedger ledger;
  Pass(ledger, input, {0x1D, 0x2E});
  Pass(ledger, input, {0x9D, 0xAE});
  const std::size_t before = input.calls.size();
  input.takes.assign(1000, 0);
  const std::uint32_t ticks = KeyLedger::kFastRetryTicks + 3 * KeyLedger::kSlowRetryTicks;
  for (std::uint32_t i = 0; i < ticks; ++i) {
    ledger.Tick(input);
  }
  EXPECT_EQ(input.calls.size() - before, KeyLedger::kFastRetryTicks + 3);
  EXPECT_TRUE(ledger.owed());
  EXPECT_EQ(input.Held(), (Bytes{0x1D, 0x2E}));

  input.takes.clear();
  for (std::uint32_t i = 0; i < KeyLedger::kSlowRetryTicks && ledger.owed(); ++i) {
    ledger.Tick(input);
  }
  EXPECT_FALSE(ledger.owed());
  EXPECT_EQ(input.Held(), Bytes{});
  EXPECT_EQ(input.calls.back(), (Bytes{0x9D, 0xAE}));
}

// More keys owed than one call holds go in calls of a pass's size; a call cut short ends the
// turn, and the rest go at the next.
TEST(KeyLedger, ManyOwedKeysGoInCallsOfAPassSize) {
  ScriptedInput input;
  KeyLedger ledger;
  Pass(ledger, input, {0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09});
  Pass(ledger, input, {0x10, 0x11});
  input.takes = {0, 0};
  Pass(ledger, input, {0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89});
  Pass(ledger, input, {0x90, 0x91});
  input.takes = {3};
  input.calls.clear();
  ledger.Tick(input);
  EXPECT_EQ(input.calls, (std::vector<Bytes>{{0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89}}));
  ledger.Tick(input);
  ASSERT_EQ(input.calls.size(), 2u);
  EXPECT_EQ(input.calls[1], (Bytes{0x85, 0x86, 0x87, 0x88, 0x89, 0x90, 0x91}));
  EXPECT_FALSE(ledger.owed());
  EXPECT_EQ(input.Held(), Bytes{});
}

// What the record says at every moment: before a call, every key the call may put down is in
// it already (a host ended in the call leaves nothing down unrecorded); after it, exactly the keys
// the input holds. It is told only when that changes.
struct RecordSink final : HeldInputSink {
  HeldInput last;
  int told = 0;
  void Held(const HeldInput& held) override {
    last = held;
    ++told;
  }
};

struct RecordedInput final : KeyOutput {
  ScriptedInput input;
  const RecordSink* sink = nullptr;
  std::uint32_t Send(const ForcedKeyEvent* events, std::uint32_t count) override {
    for (std::uint32_t i = 0; i < count; ++i) {
      if (!events[i].keyUp) {
        EXPECT_TRUE(sink->last.key(HeldInput::KeyIndex(events[i].scanCode, events[i].extended)))
            << "key " << int(events[i].scanCode) << " sent down unrecorded";
      }
    }
    return input.Send(events, count);
  }
  HeldInput Down() const {
    HeldInput held;
    for (std::uint32_t key = 0; key < 256; ++key) {
      held.SetKey(key, input.down[key]);
    }
    return held;
  }
};

TEST(KeyLedger, TheRecordHoldsEveryKeyBeforeItGoesDownAndExactlyWhatIsDownAfter) {
  struct Case {
    const char* label;
    std::vector<Bytes> steps;
    std::deque<std::uint32_t> takes;
    Bytes heldAtEnd;
    int told;
  };
  const Case cases[] = {
      {"a chord tapped: told down, then up", {{0x1D, 0x2E}, {0x9D, 0xAE}}, {}, {}, 2},
      {"a chord held: stays recorded", {{0x1D, 0x2E}, kTick, kTick}, {}, {0x1D, 0x2E}, 1},
      {"a key-down refused: recorded ahead, then taken back", {{0x1E}, kTick}, {0}, {}, 2},
      {"half a chord taken: only that key stays", {{0x1D, 0x2E}}, {1}, {0x1D}, 2},
      {"a key-up refused stays recorded until taken",
       {{0x1E}, {0x9E}, kTick, kTick},
       {1, 0, 0, 1},
       {},
       2},
      {"an extended key by its extended index",
       {{0xE0, 0x48}},
       {},
       {static_cast<std::uint8_t>(0x48 | 0x80)},
       1},
      {"a key-up of a key not down tells nothing", {{0x9E}}, {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RecordSink sink;
    RecordedInput out;
    out.sink = &sink;
    out.input.takes = c.takes;
    HeldInputTracker tracker;
    tracker.SetSink(&sink);
    KeyLedger ledger;
    ledger.SetHeld(&tracker);
    for (const Bytes& step : c.steps) {
      if (step.empty()) {
        ledger.Tick(out);
      } else {
        Pass(ledger, out, step);
      }
      EXPECT_EQ(sink.last, out.Down());
    }
    EXPECT_EQ(out.input.Held(), c.heldAtEnd);
    EXPECT_EQ(sink.told, c.told);
  }
}

}  // namespace
