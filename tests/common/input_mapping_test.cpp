// A controller's reading turned into the six programmable buttons: each kind of input down and
// up at its edges, d-pad diagonals, unassigned inputs, the default; and the input a press takes.
#include "common/input_mapping.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The kinds as bytes, so the rows below can spell a descriptor as {kind, index, direction,
// threshold} and also use a kind outside the enum, such as 9.
constexpr std::uint8_t kNone = static_cast<std::uint8_t>(InputKind::kNone);
constexpr std::uint8_t kButton = static_cast<std::uint8_t>(InputKind::kButton);
constexpr std::uint8_t kTrigger = static_cast<std::uint8_t>(InputKind::kTrigger);
constexpr std::uint8_t kDpad = static_cast<std::uint8_t>(InputKind::kDpad);
constexpr std::uint8_t kAxis = static_cast<std::uint8_t>(InputKind::kAxis);

// Takes button indices, which count from 0: index 0 is the button that the case texts call button
// 1.
ControllerReading Buttons(std::initializer_list<std::uint32_t> down) {
  ControllerReading reading{};
  for (const std::uint32_t b : down) {
    SetReadingButton(&reading, b);
  }
  return reading;
}

// Thresholds must be passed, not just reached: a trigger with threshold 30 is up at 30 and down at
// 31.
TEST(InputMapping, EachKindOfInputIsDownPastItsEdgeOnly) {
  struct Case {
    const char* what;
    InputDescriptor input;
    ControllerReading reading;
    bool down;
  };
  ControllerReading lt30{};
  lt30.trigger[0] = 30;
  ControllerReading lt31{};
  lt31.trigger[0] = 31;
  ControllerReading rt255{};
  rt255.trigger[1] = 255;
  ControllerReading upRight{};
  // POV angles are hundredths of a degree clockwise from up, so 4500 is up-right and sets two
  // direction bits; 22500 is down-left.
  upRight.dpad = DpadFromPov(4500);
  ControllerReading downLeft{};
  downLeft.dpad = DpadFromPov(22500);
  ControllerReading xHalfRight{};
  // The half-way edge differs by side: rightwards 16383 is still up and 16384 is down, while
  // upwards -16384 is still up and -16385 is down, because the negative side reaches one unit
  // further.
  xHalfRight.axis[0] = 16383;
  ControllerReading xPastHalfRight{};
  xPastHalfRight.axis[0] = 16384;
  ControllerReading yHalfUp{};
  yHalfUp.axis[1] = -16384;
  ControllerReading yPastHalfUp{};
  yPastHalfUp.axis[1] = -16385;
  ControllerReading rzFullDown{};
  // The end of the scale is not past 100 percent, so an axis input with threshold 100 stays up
  // even here.
  rzFullDown.axis[5] = kAxisMax;
  // Direction 0 is the negative side of an axis (left, up) and 1 the positive; for the d-pad the
  // index selects up, right, down or left, from 0 to 3. The last rows hold descriptors that must
  // read as up instead of failing: a button index of 200, an unknown kind, and an axis with
  // threshold 0, which would otherwise count as passed by the slightest push.
  const std::vector<Case> cases = {
      {"button 1 down", {kButton, 0, 0, 0}, Buttons({0}), true},
      {"button 1 up, 2 down", {kButton, 0, 0, 0}, Buttons({1}), false},
      {"button 128", {kButton, 127, 0, 0}, Buttons({127}), true},
      {"left trigger at its threshold", {kTrigger, 0, 0, 30}, lt30, false},
      {"left trigger past it", {kTrigger, 0, 0, 30}, lt31, true},
      {"right trigger is not the left", {kTrigger, 0, 0, 30}, rt255, false},
      {"right trigger full", {kTrigger, 1, 0, 30}, rt255, true},
      {"up-right diagonal presses up", {kDpad, 0, 0, 0}, upRight, true},
      {"up-right diagonal presses right", {kDpad, 1, 0, 0}, upRight, true},
      {"up-right diagonal not down", {kDpad, 2, 0, 0}, upRight, false},
      {"down-left presses left", {kDpad, 3, 0, 0}, downLeft, true},
      {"X at half, right", {kAxis, 0, 1, 50}, xHalfRight, false},
      {"X past half, right", {kAxis, 0, 1, 50}, xPastHalfRight, true},
      {"X right is not X left", {kAxis, 0, 0, 50}, xPastHalfRight, false},
      {"Y at half, up", {kAxis, 1, 0, 50}, yHalfUp, false},
      {"Y past half, up", {kAxis, 1, 0, 50}, yPastHalfUp, true},
      {"Rz at its end with threshold 100 is not past it", {kAxis, 5, 1, 100}, rzFullDown, false},
      {"unassigned", {kNone, 0, 0, 0}, Buttons({0, 1, 2}), false},
      {"button index out of range", {kButton, 200, 0, 0}, Buttons({0}), false},
      {"axis with no threshold", {kAxis, 0, 1, 0}, xPastHalfRight, false},
      {"unknown kind", {9, 0, 0, 0}, Buttons({0}), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InputDown(c.reading, c.input), c.down) << c.what;
  }
}

TEST(InputMapping, PovPositionsGiveOneOrTwoDirections) {
  struct Case {
    std::uint32_t pov;
    std::uint8_t dpad;
  };
  // 35999 is a hair short of a full turn and must wrap round to up. From 36000 on the value is no
  // angle; 0xFFFF and 0xFFFFFFFF are how a centred POV is reported.
  for (const Case& c : std::vector<Case>{{0, kDpadUp},
                                         {4500, kDpadUp | kDpadRight},
                                         {9000, kDpadRight},
                                         {13500, kDpadRight | kDpadDown},
                                         {18000, kDpadDown},
                                         {22500, kDpadDown | kDpadLeft},
                                         {27000, kDpadLeft},
                                         {31500, kDpadLeft | kDpadUp},
                                         {35999, kDpadUp},
                                         {36000, 0},
                                         {0xFFFF, 0},
                                         {0xFFFFFFFF, 0}}) {
    EXPECT_EQ(DpadFromPov(c.pov), c.dpad) << c.pov;
  }
}

TEST(InputMapping, TheDefaultIsButtonsOneToSixAndAPadsFaceButtonsAndShoulders) {
  InputSet inputs;
  DefaultInputs(&inputs);
  // Input n of the set drives bit n of the result: indices 0, 2 and 5 give 1 + 4 + 32 = 0x25.
  EXPECT_EQ(MapInputs(Buttons({0, 2, 5, 6, 31}), inputs), 0x25u);  // 7 and 32 assigned to none

  struct Case {
    std::uint16_t padButtons;
    std::uint32_t word;
  };
  for (const Case& c : std::vector<Case>{{kPadA, 0x1},
                                         {kPadB, 0x2},
                                         {kPadX, 0x4},
                                         {kPadY, 0x8},
                                         {kPadLB, 0x10},
                                         {kPadRB, 0x20},
                                         {kPadA | kPadRB, 0x21},
                                         {kPadBack | kPadStart | kPadDpadUp, 0}}) {
    PadState pad{};
    pad.buttons = c.padButtons;
    // The pad goes through ReadingFromPad first, so this covers both the pad's button numbering
    // and the default set. Back, Start and the d-pad are absent from that set and give 0.
    EXPECT_EQ(MapInputs(ReadingFromPad(pad), inputs), c.word) << std::hex << c.padButtons;
  }
}

TEST(InputMapping, AnyInputCanBeAnyButton) {
  // The position in this list is the output bit: bit 0 is the left trigger, bit 1 the right, bit 2
  // d-pad up, bit 3 axis 4 towards its minimum, bit 4 nothing, bit 5 button index 7.
  const InputSet inputs = {{kTrigger, 0, 0, 30}, {kTrigger, 1, 0, 30}, {kDpad, 0, 0, 0},
                           {kAxis, 4, 0, 50},    {kNone, 0, 0, 0},     {kButton, 7, 0, 0}};
  PadState pad{};
  pad.leftTrigger = 200;
  pad.buttons = kPadDpadUp | kPadStart;  // Start is button 8
  pad.thumbRY = 30000;                   // right stick pushed up: Ry toward its minimum
  // Left trigger, d-pad up, right stick up and Start are bits 0, 2, 3 and 5: 1 + 4 + 8 + 32 =
  // 0x2D.
  EXPECT_EQ(MapInputs(ReadingFromPad(pad), inputs), 0x2Du);
  pad.thumbRY = -32768;  // pushed down to its end
  pad.rightTrigger = 31;
  pad.leftTrigger = 0;
  // The d-pad and Start are still held from above, and the right trigger at 31 is just past its
  // threshold: 4 + 32 + 2 = 0x26. The stick is now at the opposite end, so bit 3 is clear.
  EXPECT_EQ(MapInputs(ReadingFromPad(pad), inputs), 0x26u);
}

TEST(InputMapping, APressTakesTheInputThatWasNotDownBefore) {
  struct Case {
    const char* what;
    ControllerReading before;
    ControllerReading now;
    bool found;
    InputDescriptor input;
  };
  ControllerReading triggerHeld{};
  triggerHeld.trigger[1] = 255;
  // The trigger stays held in both readings, so only button index 9 may be reported, even though
  // the trigger is also down.
  ControllerReading triggerAndButton = triggerHeld;
  SetReadingButton(&triggerAndButton, 9);
  ControllerReading stickLeft{};
  stickLeft.axis[0] = -20000;
  ControllerReading stickNudged{};
  // At -8000 the stick is short of the 50 percent threshold used for a learned axis, so small
  // movements are not taken for a press; -20000 is past it.
  stickNudged.axis[0] = -8000;
  ControllerReading dpadDown{};
  dpadDown.dpad = kDpadDown;
  const std::vector<Case> cases = {
      {"nothing", {}, {}, false, {}},
      {"a button", {}, Buttons({4}), true, {kButton, 4, 0, 0}},
      {"a held button is not new", Buttons({4}), Buttons({4}), false, {}},
      {"the new button beside a held trigger",
       triggerHeld,
       triggerAndButton,
       true,
       {kButton, 9, 0, 0}},
      {"a trigger", {}, triggerHeld, true, {kTrigger, 1, 0, 30}},
      {"a d-pad direction", {}, dpadDown, true, {kDpad, 2, 0, 0}},
      {"a stick pushed left", {}, stickLeft, true, {kAxis, 0, 0, 50}},
      {"a stick nudged", {}, stickNudged, false, {}},
  };
  for (const Case& c : cases) {
    // 0xEE fills every field, so a direction or threshold that the search forgot to set shows up
    // in the comparisons below.
    InputDescriptor found{0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_EQ(NewlyPressedInput(c.before, c.now, &found), c.found) << c.what;
    if (c.found) {
      EXPECT_EQ(found.kind, c.input.kind) << c.what;
      EXPECT_EQ(found.index, c.input.index) << c.what;
      EXPECT_EQ(found.direction, c.input.direction) << c.what;
      EXPECT_EQ(found.threshold, c.input.threshold) << c.what;
      // What a press yields has to be acceptable as a stored assignment.
      EXPECT_TRUE(InputValid(found)) << c.what;
    }
  }
}

TEST(ControllerReading, RangesAndPadSticksLandOnTheReadingScale) {
  EXPECT_EQ(AxisFromRange(0, 0, 65535), kAxisMin);
  EXPECT_EQ(AxisFromRange(65535, 0, 65535), kAxisMax);
  EXPECT_EQ(AxisFromRange(32768, 0, 65535), 0);
  EXPECT_EQ(AxisFromRange(70000, 0, 65535), kAxisMax);  // beyond the range: its end
  EXPECT_EQ(AxisFromRange(5, 10, 10), 0);               // empty range: rest
  PadState pad{};
  // Pad sticks count up as positive while the reading counts down as positive, so Y values change
  // sign. -32768 has no positive counterpart in 16 signed bits and must land on kAxisMax. Full up,
  // 32767, becomes -32767, and X keeps its sign and reaches kAxisMin.
  pad.thumbLY = -32768;  // full down
  pad.thumbLX = -32768;
  pad.thumbRY = 32767;  // full up
  const ControllerReading reading = ReadingFromPad(pad);
  EXPECT_EQ(reading.axis[1], kAxisMax);
  EXPECT_EQ(reading.axis[0], kAxisMin);
  EXPECT_EQ(reading.axis[4], -32767);
}

}  // namespace
