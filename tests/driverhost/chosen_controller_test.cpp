// The host's reader over fake DirectInput and XInput devices: which controller it reads, what its
// chosen inputs press on the port, a pad unplugged mid-press and back, a change of choice while a
// button is held, and how often each kind is read (by a clock the test moves).
#include "driverhost/chosen_controller.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

struct FakePads final : XInputPort {
  bool connected[kXInputSlots] = {};
  PadState pad[kXInputSlots] = {};
  std::vector<std::uint32_t> readsAtMs[kXInputSlots];
  std::uint32_t nowMs = 0;
  bool ReadPad(std::uint32_t slot, PadState* out) override {
    readsAtMs[slot].push_back(nowMs);
    if (!connected[slot]) {
      return false;
    }
    *out = pad[slot];
    return true;
  }
};

struct FakeDirectInput final : DirectInputPort {
  std::vector<DirectInputEntry> attached;
  std::vector<JoystickReading> readings;  // one per attached entry
  int open = -1;
  int lists = 0;
  std::uint32_t List(DirectInputEntry* out, std::uint32_t capacity) override {
    ++lists;
    std::uint32_t n = 0;
    for (; n < attached.size() && n < capacity; ++n) {
      out[n] = attached[n];
    }
    return n;
  }
  bool Open(std::uint32_t index) override {
    open = index < attached.size() ? static_cast<int>(index) : -1;
    return open >= 0;
  }
  bool Read(JoystickReading* reading) override {
    if (open < 0 || static_cast<std::size_t>(open) >= attached.size()) {
      return false;
    }
    *reading = readings[static_cast<std::size_t>(open)];
    return true;
  }
  bool SignalsChanges() override { return true; }
  void Close() override { open = -1; }

  void Attach(std::uint8_t id, std::uint32_t buttons) {
    DirectInputEntry entry{};
    entry.instance.bytes[0] = id;
    entry.product.bytes[0] = static_cast<std::uint8_t>(id + 100);
    std::strcpy(entry.name, "Box");
    attached.push_back(entry);
    JoystickReading reading{};
    reading.buttons = buttons;
    reading.inputs.buttons[0] = buttons;
    readings.push_back(reading);
  }
};

ControllerChoice PadChoice(std::uint8_t slot) {
  ControllerChoice choice;
  choice.kind = ControllerKind::kXInput;
  choice.slot = slot;
  return choice;
}

struct Rig {
  FakePads pads;
  FakeDirectInput directInput;
  ChosenController device{&directInput, &pads};
  JoystickReader reader;
  ControllerState last = NoControllerState();
  int updates = 0;

  // Runs the reader's loop until `untilMs` on the test's clock.
  void RunUntil(std::uint32_t untilMs) {
    while (pads.nowMs < untilMs) {
      ControllerState update{};
      if (reader.Look(device, &update)) {
        last = update;
        ++updates;
      }
      pads.nowMs += reader.NextWait().ms;
    }
  }
  void Configure(const ControllerChoice& choice, const InputSet& inputs) {
    device.Choose(choice);
    ControllerState update{};
    if (reader.Reconfigure(inputs, true, &update)) {
      last = update;
      ++updates;
    }
  }
};

// Buttons 1 to 6, as DefaultInputs gives them.
const InputSet kDefaults = {{1, 0, 0, 0}, {1, 1, 0, 0}, {1, 2, 0, 0},
                            {1, 3, 0, 0}, {1, 4, 0, 0}, {1, 5, 0, 0}};

TEST(ChosenController, AConnectedPadIsReadEvery2MsAnAbsentSlotEvery2S) {
  Rig rig;
  rig.Configure(PadChoice(1), kDefaults);
  rig.pads.connected[0] = true;  // another pad: not the chosen one, never read
  rig.RunUntil(10000);
  EXPECT_TRUE(rig.pads.readsAtMs[0].empty());
  EXPECT_TRUE(rig.pads.readsAtMs[2].empty());
  const std::vector<std::uint32_t>& absent = rig.pads.readsAtMs[1];
  EXPECT_EQ(absent, (std::vector<std::uint32_t>{0, 2000, 4000, 6000, 8000}));
  EXPECT_TRUE(IsNoControllerState(rig.last));  // nothing taken from the other pad

  rig.pads.connected[1] = true;  // plugged in: found at the next look, then read every 2 ms
  const std::size_t before = rig.pads.readsAtMs[1].size();
  rig.RunUntil(12000);
  const std::vector<std::uint32_t>& reads = rig.pads.readsAtMs[1];
  ASSERT_GT(reads.size(), before + 900);
  for (std::size_t i = before + 2; i < reads.size(); ++i) {
    EXPECT_LE(reads[i] - reads[i - 1], 2u) << i;
  }
  EXPECT_EQ(rig.reader.status(), JoystickSource::Status::kPresent);
}

TEST(ChosenController, ThePadsChosenInputsPressTheButtonsAndAreReleasedWhenItIsUnplugged) {
  Rig rig;
  // Left trigger is button 1, d-pad down button 2, RB button 6; A is nothing.
  const InputSet inputs = {{2, 0, 0, 30}, {3, 2, 0, 0}, {0, 0, 0, 0},
                           {0, 0, 0, 0},  {0, 0, 0, 0}, {1, 5, 0, 0}};
  rig.Configure(PadChoice(0), inputs);
  rig.pads.connected[0] = true;
  rig.RunUntil(10);
  EXPECT_EQ(rig.last.buttons, 0u);
  EXPECT_EQ(rig.last.axisReads[3], kCentreReads);

  rig.pads.pad[0].buttons = kPadA;
  rig.RunUntil(20);
  EXPECT_EQ(rig.last.buttons, 0u);  // unassigned

  rig.pads.pad[0].leftTrigger = 200;
  rig.pads.pad[0].buttons = kPadDpadDown | kPadRB;
  rig.RunUntil(30);
  EXPECT_EQ(rig.last.buttons, 0x3u);
  EXPECT_EQ(rig.last.axisReads[3], 2 * kCentreReads);  // button 6 as the port carries it

  // Unplugged with all three held: released, the port as with no controller.
  rig.pads.connected[0] = false;
  rig.RunUntil(40);
  EXPECT_TRUE(IsNoControllerState(rig.last));
  EXPECT_EQ(rig.reader.status(), JoystickSource::Status::kLost);

  // Back (the same slot): read again, still chosen.
  rig.pads.pad[0] = {};
  rig.pads.pad[0].buttons = kPadDpadDown;
  rig.pads.connected[0] = true;
  rig.RunUntil(2100);
  EXPECT_EQ(rig.last.buttons, 0x2u);
  EXPECT_EQ(rig.reader.status(), JoystickSource::Status::kPresent);
}

TEST(ChosenController, AChosenDirectInputDeviceIsReadAndNoOtherStandsInForIt) {
  Rig rig;
  rig.directInput.Attach(1, 0x1);  // button 1 held on the first device
  rig.directInput.Attach(2, 0x4);  // button 3 on the second
  ControllerChoice second;
  second.kind = ControllerKind::kDirectInput;
  second.instance.bytes[0] = 2;
  second.product.bytes[0] = 200;  // a product none has: the instance decides
  rig.Configure(second, kDefaults);
  rig.RunUntil(5);
  EXPECT_EQ(rig.directInput.open, 1);
  EXPECT_EQ(rig.last.buttons, 0x4u);

  // Unplugged: nothing is read, though the first device is still there.
  rig.directInput.attached.pop_back();
  rig.directInput.readings.pop_back();
  rig.RunUntil(6000);
  EXPECT_EQ(rig.directInput.open, -1);
  EXPECT_TRUE(IsNoControllerState(rig.last));
  EXPECT_TRUE(rig.pads.readsAtMs[0].empty());  // no XInput slot is read for a DirectInput choice
}

TEST(ChosenController, WithNoChoiceTheFirstControllerIsReadAsBefore) {
  Rig rig;
  rig.pads.connected[2] = true;
  rig.pads.pad[2].buttons = kPadY;
  rig.RunUntil(5);
  EXPECT_EQ(rig.device.reading(), ControllerKind::kXInput);  // no DirectInput device at all
  EXPECT_EQ(rig.last.buttons, 0x8u);

  // Buttons 5 and 6 of a DirectInput joystick, and its axis 3, as they always were.
  Rig di;
  di.directInput.Attach(7, 0x10);
  di.directInput.readings[0].axes = 4;
  di.directInput.readings[0].maximum[3] = 1000;
  di.directInput.readings[0].position[3] = 500;
  di.pads.connected[0] = true;
  di.RunUntil(5);
  EXPECT_EQ(di.device.reading(), ControllerKind::kDirectInput);
  EXPECT_TRUE(di.pads.readsAtMs[0].empty());
  EXPECT_EQ(di.last.axisReads[3], 0u);
  di.directInput.readings[0].buttons = 0;
  di.directInput.readings[0].position[3] = 1000;  // axis 3 pushed: button 6 as before
  di.RunUntil(6000);
  EXPECT_EQ(di.last.axisReads[3], 2 * kCentreReads);
}

TEST(ChosenController, ChoosingWhileAButtonIsHeldReleasesIt) {
  for (const bool toOtherInputs : {true, false}) {
    SCOPED_TRACE(toOtherInputs ? "other inputs" : "another controller");
    Rig rig;
    rig.pads.connected[0] = rig.pads.connected[1] = true;
    rig.pads.pad[0].buttons = kPadA;
    rig.Configure(PadChoice(0), kDefaults);
    rig.RunUntil(10);
    ASSERT_EQ(rig.last.buttons, 0x1u);

    InputSet inputs = {};
    DefaultInputs(&inputs);
    if (toOtherInputs) {
      inputs[0] = {1, 1, 0, 0};  // B is button 1 now; A is nothing
    }
    rig.Configure(PadChoice(toOtherInputs ? 0 : 1), inputs);
    EXPECT_EQ(rig.last.buttons, 0u);  // released at once, before any read
    rig.RunUntil(20);
    EXPECT_EQ(rig.last.buttons, 0u);  // A still held, but it presses nothing now
    EXPECT_EQ(rig.reader.status(), JoystickSource::Status::kPresent);
  }
}

}  // namespace
