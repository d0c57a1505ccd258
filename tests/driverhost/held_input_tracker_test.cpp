// The held-input record with keys and mouse buttons together: the key ledger and the mouse ledger
// tell one tracker, and at every moment the record holds whatever either input holds and, before
// a call, whatever that call may put down; after each call it is exactly what is down.
#include "driverhost/held_input_tracker.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <vector>

#include "common/timed_macro.h"
#include "driverhost/key_ledger.h"
#include "driverhost/mouse_ledger.h"
#include "tests/support/byte_words.h"

namespace {

struct RecordSink final : HeldInputSink {
  HeldInput last;
  int told = 0;
  void Held(const HeldInput& held) override {
    last = held;
    ++told;
  }
};

// Both inputs as the system keeps them: what each call took (scripted, call by call, shared
// between the two, as one session's input), and what stays down. At each call, the record must
// already hold what is down and what the call may put down.
struct Inputs {
  std::deque<std::uint32_t> takes;  // events taken of each call, keys' and mouse's in order
  std::array<bool, 256> keys{};
  std::uint32_t mouse = 0;
  const RecordSink* sink = nullptr;

  std::uint32_t Take(std::uint32_t count) {
    if (takes.empty()) {
      return count;
    }
    const std::uint32_t taken = takes.front() < count ? takes.front() : count;
    takes.pop_front();
    return taken;
  }
  HeldInput Down() const {
    HeldInput held;
    for (std::uint32_t key = 0; key < 256; ++key) {
      held.SetKey(key, keys[key]);
    }
    held.mouseButtons = mouse;
    return held;
  }
  void ExpectRecorded(const HeldInput& goingDown) const {
    HeldInput must = Down();
    must.Add(goingDown);
    EXPECT_TRUE(sink->last.Covers(must)) << "sent with something down that the record lacks";
  }
};

struct Keyboard final : KeyOutput {
  Inputs* inputs = nullptr;
  std::uint32_t Send(const ForcedKeyEvent* events, std::uint32_t count) override {
    HeldInput goingDown;
    for (std::uint32_t i = 0; i < count; ++i) {
      if (!events[i].keyUp) {
        goingDown.SetKey(HeldInput::KeyIndex(events[i].scanCode, events[i].extended), true);
      }
    }
    inputs->ExpectRecorded(goingDown);
    const std::uint32_t taken = inputs->Take(count);
    for (std::uint32_t i = 0; i < taken; ++i) {
      inputs->keys[HeldInput::KeyIndex(events[i].scanCode, events[i].extended)] = !events[i].keyUp;
    }
    return taken;
  }
};

struct Mouse final : MouseOutput {
  Inputs* inputs = nullptr;
  std::uint32_t Send(const ForcedMouseEvent* events, std::uint32_t count) override {
    HeldInput goingDown;
    for (std::uint32_t i = 0; i < count; ++i) {
      if (!events[i].up) {
        goingDown.mouseButtons |= events[i].button;
      }
    }
    inputs->ExpectRecorded(goingDown);
    const std::uint32_t taken = inputs->Take(count);
    for (std::uint32_t i = 0; i < taken; ++i) {
      if (events[i].button == 0) {
        continue;
      }
      if (events[i].up) {
        inputs->mouse &= ~std::uint32_t{events[i].button};
      } else {
        inputs->mouse |= events[i].button;
      }
    }
    return taken;
  }
};

// One step: a key pass of set-1 bytes, a mouse action, or (neither) a tick of both ledgers.
struct Step {
  Bytes keys;
  MouseAction mouse;
};
Step Keys(Bytes codes) {
  return {std::move(codes), {}};
}
Step Press(std::uint8_t buttons) {
  return {{}, {buttons, 0, 0, 0}};
}
Step Release(std::uint8_t buttons) {
  return {{}, {0, buttons, 0, 0}};
}
Step Wheel(std::int8_t notches) {
  return {{}, {0, 0, notches, 0}};
}
const Step kTick = {{}, {}};

HeldInput Holding(std::initializer_list<std::uint32_t> keys, std::uint32_t mouse) {
  HeldInput held;
  for (const std::uint32_t key : keys) {
    held.SetKey(key, true);
  }
  held.mouseButtons = mouse;
  return held;
}

TEST(HeldInputTracker, TheRecordHoldsKeysAndMouseButtonsAtEveryMoment) {
  struct Case {
    const char* label;
    std::vector<Step> steps;
    std::deque<std::uint32_t> takes;
    HeldInput heldAtEnd;
    int told;
  };
  const Case cases[] = {
      {"Shift+click tapped: Shift, Shift and left, Shift, nothing",
       {Keys({0x2A}), Press(kMouseLeft), Release(kMouseLeft), Keys({0xAA})},
       {},
       {},
       4},
      {"a click held with Shift (hold): stays recorded through ticks",
       {Keys({0x2A}), Press(kMouseLeft), kTick, kTick},
       {},
       Holding({0x2A}, kHeldMouseLeft),
       2},
      {"every button at once, held",
       {Press(kMouseButtonMask), kTick},
       {},
       Holding({}, kHeldMouseMask),
       1},
      {"a press refused: recorded ahead, then taken back; no release follows",
       {Press(kMouseLeft), kTick, Release(kMouseLeft)},
       {0},
       {},
       2},
      {"two buttons pressed, one taken: only that one stays",
       {Press(kMouseLeft | kMouseForward)},
       {1},
       Holding({}, kHeldMouseLeft),
       2},
      {"a release refused stays recorded until a tick's retry is taken",
       {Press(kMouseRight), Release(kMouseRight), kTick, kTick},
       {1, 0, 0, 1},
       {},
       2},
      {"keys up while a refused release is owed: the button alone stays, then goes",
       {Keys({0x1E}), Press(kMouseMiddle), Release(kMouseMiddle), Keys({0x9E}), kTick},
       {1, 1, 0, 1, 1},
       {},
       4},
      {"a key refused while a button is down: the button stays recorded",
       {Press(kMouseBack), Keys({0x1E})},
       {1, 0},
       Holding({}, kHeldMouseX1),
       3},
      {"the wheel holds nothing", {Wheel(3), Wheel(-2)}, {}, {}, 0},
      {"the wheel turned while a key is held tells nothing more",
       {Keys({0x1E}), Wheel(1)},
       {},
       Holding({0x1E}, 0),
       1},
      {"a release of a button not down sends and tells nothing", {Release(kMouseLeft)}, {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RecordSink sink;
    Inputs inputs;
    inputs.sink = &sink;
    inputs.takes = c.takes;
    Keyboard keyboard;
    keyboard.inputs = &inputs;
    Mouse mouse;
    mouse.inputs = &inputs;
    HeldInputTracker tracker;
    tracker.SetSink(&sink);
    KeyLedger keys;
    keys.SetHeld(&tracker);
    MouseLedger buttons;
    buttons.SetHeld(&tracker);
    for (const Step& step : c.steps) {
      if (!step.keys.empty()) {
        ForcedKeyEvent events[kMaxPassBytes];
        const std::uint32_t made = TranslateKeyPass(
            step.keys.data(), static_cast<std::uint32_t>(step.keys.size()), events);
        keys.Pass(keyboard, events, made);
      } else if (step.mouse.press != 0 || step.mouse.release != 0 || step.mouse.wheel != 0) {
        buttons.Pass(mouse, step.mouse);
      } else {
        keys.Tick(keyboard);
        buttons.Tick(mouse);
      }
      EXPECT_EQ(sink.last, inputs.Down());  // after every call: exactly what is down
      EXPECT_EQ(tracker.held(), inputs.Down());
    }
    EXPECT_EQ(inputs.Down(), c.heldAtEnd);
    EXPECT_EQ(sink.told, c.told);
  }
}

// A sink set while something is held is told it at once; a sink taken away hears nothing more.
TEST(HeldInputTracker, ASinkSetLateIsToldWhatIsHeld) {
  HeldInputTracker tracker;
  tracker.Keys(Holding({0x1E}, 0));
  tracker.MouseButtons(kHeldMouseRight | 0x40);  // bits past the five buttons are no button
  RecordSink sink;
  tracker.SetSink(&sink);
  EXPECT_EQ(sink.told, 1);
  EXPECT_EQ(sink.last, Holding({0x1E}, kHeldMouseRight));
  // The keys' report leaves the buttons as they are, and the buttons' the keys.
  tracker.Keys(Holding({0x30}, kHeldMouseMask));
  EXPECT_EQ(sink.last, Holding({0x30}, kHeldMouseRight));
  tracker.MouseButtons(0);
  EXPECT_EQ(sink.last, Holding({0x30}, 0));
  tracker.SetSink(nullptr);
  tracker.Keys({});
  EXPECT_EQ(sink.told, 3);
  EXPECT_EQ(sink.last, Holding({0x30}, 0));
}

}  // namespace
