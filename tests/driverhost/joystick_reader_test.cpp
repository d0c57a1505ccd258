// The joystick reader's decisions over a fake device: when it looks, what reaches the host on a
// change, with no change, when the device stops answering and when it is back.
#include "driverhost/joystick_reader.h"

#include <gtest/gtest.h>

namespace {

struct FakeJoystick final : JoystickDevice {
  bool plugged = false;
  bool signals = false;
  JoystickReading reading{};
  int finds = 0;
  int reads = 0;

  FakeJoystick() {
    reading.axes = 2;
    reading.maximum[0] = reading.maximum[1] = 1000;
    reading.position[0] = reading.position[1] = 500;
  }
  bool Find() override {
    ++finds;
    return plugged;
  }
  bool Read(JoystickReading* out) override {
    ++reads;
    if (plugged) {
      *out = reading;
    }
    return plugged;
  }
  bool SignalsChanges() override { return signals; }
};

bool SameWait(JoystickReader::Wait wait, std::uint32_t ms, bool untilSignal) {
  return wait.ms == ms && wait.untilSignal == untilSignal;
}

TEST(JoystickReader, LooksWhileNoneAnswersAndReadsEachChangeOfOneThatDoes) {
  for (const bool signals : {true, false}) {
    SCOPED_TRACE(signals ? "a device that signals its changes" : "a device that is polled");
    const JoystickReader::Wait answering =
        signals ? JoystickReader::Wait{2000, true} : JoystickReader::Wait{2, false};
    FakeJoystick device;
    device.signals = signals;
    JoystickReader reader;
    ControllerState update{};

    // None plugged: a look every 2 s finds nothing, reads nothing and leaves the host alone.
    EXPECT_FALSE(reader.Look(device, &update));
    EXPECT_EQ(device.reads, 0);
    EXPECT_TRUE(SameWait(reader.NextWait(), 2000, false));

    device.plugged = true;
    ASSERT_TRUE(reader.Look(device, &update));
    EXPECT_EQ(update.axisReads[0], kCentreReads);
    EXPECT_TRUE(SameWait(reader.NextWait(), answering.ms, answering.untilSignal));
    EXPECT_EQ(reader.status(), JoystickSource::Status::kPresent);

    // No change: nothing for the host, and the joystick is not looked for again.
    const int finds = device.finds;
    EXPECT_FALSE(reader.Look(device, &update));
    EXPECT_EQ(device.finds, finds);

    // A change (the one signalled, or the one the next poll sees).
    device.reading.buttons = 0x2;
    ASSERT_TRUE(reader.Look(device, &update));
    EXPECT_EQ(update.buttons, 0x2u);

    // Lost with the button down: the port is left empty, and the next looks are looks for one.
    device.plugged = false;
    ASSERT_TRUE(reader.Look(device, &update));
    EXPECT_TRUE(IsNoControllerState(update));
    EXPECT_EQ(reader.status(), JoystickSource::Status::kLost);
    EXPECT_TRUE(SameWait(reader.NextWait(), 2000, false));
    const int reads = device.reads;
    EXPECT_FALSE(reader.Look(device, &update));
    EXPECT_EQ(device.reads, reads);

    // Back, as it was: it drives the port again.
    device.plugged = true;
    ASSERT_TRUE(reader.Look(device, &update));
    EXPECT_EQ(update.buttons, 0x2u);
    EXPECT_EQ(reader.status(), JoystickSource::Status::kPresent);
    EXPECT_TRUE(SameWait(reader.NextWait(), answering.ms, answering.untilSignal));
  }
}

}  // namespace
