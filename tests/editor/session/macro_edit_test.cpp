/*
 * Checks how timed macros are built, edited, shown and kept beside a panel's key record. Two small
 * builders make steps and macros as plain values, and the first tests pass those straight to the
 * text, wait, mouse-step and menu-state functions. Refused edits are compared byte for byte with a
 * copy taken beforehand. The last test goes through the fixture's panels and store: a panel's
 * macro is read, edited, put back and stored, and the macro set's `present` bits show whether it
 * is still held apart from the record.
 */
#include "editor/session/macro_edit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "common/macro_timeline.h"
#include "tests/editor/session/session_fixture.h"
#include "tests/support/code_macro_names.h"

namespace {

using Names = CodeMacroNames;

TimedStep Step(std::initializer_list<std::uint8_t> keys, std::uint8_t mouse = 0,
               std::int8_t wheel = 0, std::uint32_t waitMs = 0) {
  // Zeroing the step first keeps unused key slots equal between steps, which the whole-struct
  // memcmp checks below depend on.
  TimedStep s{};
  for (std::uint8_t k : keys) {
    s.keys[s.keyCount++] = k;
  }
  s.mouse = mouse;
  s.wheel = wheel;
  SetStepWaitMs(s, waitMs);
  return s;
}

// Steps are appended without a bound check, so a list must not exceed kMaxTimedSteps; the tests
// that need a full macro fill it in a loop instead.
TimedMacro Macro(std::initializer_list<TimedStep> steps) {
  TimedMacro m{};
  for (const TimedStep& s : steps) {
    m.step[m.stepCount++] = s;
  }
  return m;
}

// Keys come first, then mouse buttons, then the wheel, with the wait in brackets. A zero wait is
// left out after a key but written as "(0 ms)" when the step holds nothing else, so no step has an
// empty text. The bytes E0 4D give one name, not two joined by a plus.
TEST(MacroText, NamesEveryStepItsMouseItsWheelAndItsWait) {
  const Names names;
  const struct {
    TimedStep step;
    const char* text;
  } cases[] = {
      {Step({0x1D, 0x2E}), "K1D+K2E"},
      {Step({0xE0, 0x4D}), "E0:4D"},
      {Step({0x1E}, 0, 0, 500), "K1E (500 ms)"},
      {Step({}, kMouseLeft), "Left click"},
      {Step({0x2A}, kMouseLeft), "K2A+Left click"},
      {Step({}, kMouseRight | kMouseForward, 0, 20), "Right click+Forward (20 ms)"},
      {Step({}, 0, 1), "Wheel up"},
      {Step({}, 0, -3), "Wheel down 3"},
      {Step({}, 0, 0, 1500), "(1500 ms)"},
      {Step({}, 0, 0, 0), "(0 ms)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StepText(c.step, names), c.text);
  }
  // Each step is followed by a space, the last one included; the length sums in the next test
  // count it.
  EXPECT_EQ(MacroText(Macro({Step({0x1E}, 0, 0, 500), Step({}, kMouseLeft), Step({0x30})}), names),
            "K1E (500 ms) Left click K30 ");
}

TEST(MacroText, APanelsFieldHoldsTheWholeStepsThatFit) {
  const Names names;
  // 100 steps of "K1E " (4 characters): 63 fit in 255 characters, the 64th would pass them.
  TimedMacro m{};
  for (int i = 0; i < kMaxTimedSteps; ++i) {
    m.step[m.stepCount++] = Step({0x1E});
  }
  char text[kKeyTextBytes];
  // False reports that steps were left out. The cut falls between steps: 63 * 4 = 252 characters,
  // while a 64th step would need 256.
  EXPECT_FALSE(FitMacroText(m, names, text));
  EXPECT_EQ(std::strlen(text), 252u);
  EXPECT_EQ(MacroText(m, names).size(), 400u);
  // The shortened text must be an exact prefix of the full one.
  EXPECT_EQ(MacroText(m, names).compare(0, 252, text), 0);

  // Lowering the count is enough to shorten the macro; the steps beyond it stay in the array and
  // are ignored.
  m.stepCount = 63;
  EXPECT_TRUE(FitMacroText(m, names, text));
  EXPECT_EQ(std::strlen(text), 252u);
}

// The macro has three steps, so index 3 is the first one refused, as is -1. The upper limit is
// inclusive: 60000 is taken and 60001 is not.
TEST(MacroEdit, AWaitIsSetAfterAStepThatExistsUpToSixtySeconds) {
  const struct {
    int step;
    std::uint32_t waitMs;
    bool done;
  } cases[] = {
      {0, 0, true},      {0, 1, true},    {1, 499, true},   {2, 60000, true},
      {2, 60001, false}, {3, 500, false}, {-1, 500, false},
  };
  for (const auto& c : cases) {
    TimedMacro m = Macro({Step({0x1E}), Step({0x30}, 0, 0, 100), Step({0x2E})});
    const TimedMacro before = m;
    EXPECT_EQ(SetWaitAfterStep(m, c.step, c.waitMs), c.done) << c.step << " " << c.waitMs;
    if (c.done) {
      EXPECT_EQ(StepWaitMs(m.step[c.step]), c.waitMs);
      EXPECT_TRUE(TimedMacroValid(m));
    } else {
      // A refused wait must leave the macro as it was, not clamp the value.
      EXPECT_EQ(std::memcmp(&m, &before, sizeof m), 0);
    }
  }
}

// The wait is rounded to the nearest multiple of the period, up or down. With a period of 7, 3 ms
// is under half a tick and plays as 0, 4 ms plays as 7, and 500 ms is 71.4 ticks, so 71 * 7 = 497.
TEST(MacroEdit, AWaitPlaysAsTheWholeTicksNearestIt) {
  const struct {
    std::uint32_t waitMs, periodMs, playedMs;
  } cases[] = {
      {0, 7, 0},     {1, 1, 1},      {3, 7, 0},         {4, 7, 7},          {499, 1, 499},
      {500, 7, 497}, {500, 13, 494}, {60000, 7, 59997}, {60000, 13, 59995}, {60000, 1, 60000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlayedWaitMs(c.waitMs, c.periodMs), c.playedMs) << c.waitMs << " " << c.periodMs;
    // What the timeline shows for the same wait: a step of only a wait ends when the wait does.
    const TimedMacro m = Macro({Step({}, 0, 0, c.waitMs)});
    TimelineAction actions[kMaxTimelineActions];
    const int n = BuildTimeline(m, c.periodMs, false, actions);
    // The last action is read at n - 1, so an empty timeline has to stop the test here.
    ASSERT_GE(n, 1);
    EXPECT_EQ(actions[n - 1].kind, ActionKind::kEnd);
    EXPECT_EQ(actions[n - 1].ms, PlayedWaitMs(c.waitMs, c.periodMs))
        << c.waitMs << " " << c.periodMs;
  }
}

TEST(MacroEdit, MouseStepsAreAddedAtTheEndAndWheelNotchesJoin) {
  const struct {
    MouseStep step;
    TimedStep added;
  } clicks[] = {
      {MouseStep::kLeftClick, Step({}, kMouseLeft)},
      {MouseStep::kRightClick, Step({}, kMouseRight)},
      {MouseStep::kMiddleClick, Step({}, kMouseMiddle)},
      {MouseStep::kBackClick, Step({}, kMouseBack)},
      {MouseStep::kForwardClick, Step({}, kMouseForward)},
      {MouseStep::kShiftLeftClick, Step({0x2A}, kMouseLeft)},
      {MouseStep::kCtrlLeftClick, Step({0x1D}, kMouseLeft)},
      {MouseStep::kWheelUp, Step({}, 0, 1)},
      {MouseStep::kWheelDown, Step({}, 0, -1)},
  };
  for (const auto& c : clicks) {
    // The macro starts with a key step, so a wheel notch has nothing to join and must open a
    // second step like the clicks do.
    TimedMacro m = Macro({Step({0x1E})});
    ASSERT_TRUE(AddMouseStep(m, c.step));
    ASSERT_EQ(m.stepCount, 2);
    EXPECT_EQ(std::memcmp(&m.step[1], &c.added, sizeof c.added), 0);
    EXPECT_TRUE(TimedMacroValid(m));
  }

  // Notches join a last wheel step of the same direction that does not wait, up to 15.
  TimedMacro m{};
  // Sixteen notches: the first fifteen fill step 0 and the sixteenth opens step 1.
  for (int i = 0; i < kMaxWheelNotches + 1; ++i) {
    ASSERT_TRUE(AddMouseStep(m, MouseStep::kWheelUp));
  }
  ASSERT_EQ(m.stepCount, 2);
  EXPECT_EQ(m.step[0].wheel, kMaxWheelNotches);
  EXPECT_EQ(m.step[1].wheel, 1);
  ASSERT_TRUE(AddMouseStep(m, MouseStep::kWheelDown));
  EXPECT_EQ(m.stepCount, 3);
  // Index 2 is the wheel-down step just added. Its wait bars the next notch from joining, since
  // that would move the notch ahead of the pause.
  SetWaitAfterStep(m, 2, 100);
  ASSERT_TRUE(AddMouseStep(m, MouseStep::kWheelDown));  // after a wait: a step of its own
  EXPECT_EQ(m.stepCount, 4);
  EXPECT_TRUE(TimedMacroValid(m));

  // A full macro takes no step; a notch joining its last step still fits.
  TimedMacro full{};
  for (int i = 0; i < kMaxTimedSteps; ++i) {
    full.step[full.stepCount++] = Step({}, 0, -1);
  }
  const TimedMacro before = full;
  EXPECT_FALSE(AddMouseStep(full, MouseStep::kLeftClick));
  // The last step turns down, so a notch up would need a step of its own, and there is no room for
  // one.
  EXPECT_FALSE(AddMouseStep(full, MouseStep::kWheelUp));
  EXPECT_EQ(std::memcmp(&full, &before, sizeof full), 0);
  EXPECT_TRUE(AddMouseStep(full, MouseStep::kWheelDown));
  EXPECT_EQ(full.step[kMaxTimedSteps - 1].wheel, -2);
}

TEST(MacroCommands, ItemsAreEnabledWhereTheyCanAct) {
  const TimedMacro empty{};
  const TimedMacro one = Macro({Step({0x1E})});
  TimedMacro full{};
  for (int i = 0; i < kMaxTimedSteps; ++i) {
    full.step[full.stepCount++] = Step({}, 0, 1);
  }
  const ItemState on = ItemState::kEnabled;
  const ItemState grey = ItemState::kGrey;
  const struct {
    const TimedMacro* macro;
    unsigned command;
    // Counted from 0, unlike the panel numbers given to SelectPanel: 0 to 5 are panels, -1 is none
    // and 6 is past the last.
    int panel;
    ItemState state;
    bool player;
  } cases[] = {
      {&one, kCmdWaitAfterStep, 0, on, true},
      {&empty, kCmdWaitAfterStep, 0, grey, true},  // no step to wait after
      {&one, kCmdWaitAfterStep, -1, grey, true},   // no panel 1 to 6
      {&one, kCmdWaitAfterStep, 5, grey, false},   // no player
      {&empty, kCmdMouseLeftClick, 5, on, true},
      {&one, kCmdMouseLeftClick + 8, 2, on, true},
      {&one, kCmdMouseLeftClick, 6, grey, true},
      {&full, kCmdMouseLeftClick, 0, grey, true},    // no room
      {&full, kCmdMouseLeftClick + 7, 0, on, true},  // a notch up joins the last step
      {&full, kCmdMouseLeftClick + 8, 0, grey, true},
      {&empty, kCmdKeepPauses, -1, on, false},
      {&empty, kCmdShowTimeline, -1, on, false},
      {&one, kCmdCut, 0, ItemState::kUnmanaged, true},
      {&one, kCmdShowTimeline + 1, 0, ItemState::kUnmanaged, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MacroItemState(c.command, c.panel, c.player, *c.macro), c.state)
        << c.command << " " << c.panel;
  }
  MouseStep step{};
  EXPECT_TRUE(MouseStepOfCommand(kCmdMouseLeftClick + 5, &step));
  EXPECT_EQ(step, MouseStep::kShiftLeftClick);
  EXPECT_TRUE(MouseStepOfCommand(709, &step));
  EXPECT_EQ(step, MouseStep::kWheelDown);
  // 700 and 710 lie just outside the run of mouse commands, which ends with the wheel-down item at
  // 709.
  EXPECT_FALSE(MouseStepOfCommand(700, &step));
  EXPECT_FALSE(MouseStepOfCommand(710, &step));
}

using PanelMacroTest = SessionTest;

TEST_F(PanelMacroTest, AMacroTheRecordCannotPlayStaysBesideItAndTheStoreKeepsIt) {
  const Names names;
  MoveSelection(Root(), Ann());
  panels.shown[1] = Keys("Ctrl+C ", 2);
  TimedMacroSet& macros = store.CurrentMacros();

  // The panel's record as a macro; a wait after its step makes it timed.
  TimedMacro m;
  // The set holds nothing for this panel yet, so the macro is derived from the panel's record: two
  // keys in one chord become one step.
  PanelMacro(panels, macros, 1, m);
  ASSERT_EQ(m.stepCount, 1);
  ASSERT_TRUE(RecordPlaysAlike(m));
  ASSERT_TRUE(SetWaitAfterStep(m, 0, 500));
  ASSERT_TRUE(AddMouseStep(m, MouseStep::kShiftLeftClick));
  PutPanelMacro(m, names, panels, macros, 1);
  // Panel index 1 is bit 1, hence 0x02.
  EXPECT_EQ(macros.present, 0x02);
  EXPECT_STREQ(panels.shown[1].text, "K10+K11 (500 ms) K2A+Left click ");
  // Two keys from the first step plus the Shift byte 0x2A of the click make three; the record has
  // no place for the wait or the button.
  EXPECT_EQ(panels.shown[1].keys.totalKeys, 3);  // the keyed steps, for an earlier version
  EXPECT_GE(panels.repaints[1], 1);

  // Stored with the panels: the record is the macro's, so the macro stays.
  StorePanels(panels, store);
  ASSERT_EQ(store.CurrentMacros().present, 0x02);
  EXPECT_EQ(std::memcmp(&store.CurrentMacros().macro[1], &m, sizeof m), 0);
  TimedMacro again;
  PanelMacro(panels, store.CurrentMacros(), 1, again);
  // The comparison spans the whole struct, so unused steps have to come back the same too.
  EXPECT_EQ(std::memcmp(&again, &m, sizeof m), 0);

  // Waits and the mouse taken out again: the record plays it alike, and the set lets it go.
  TimedMacro plain = Macro({again.step[0]});
  SetWaitAfterStep(plain, 0, 0);
  PutPanelMacro(plain, names, panels, store.CurrentMacros(), 1);
  EXPECT_EQ(store.CurrentMacros().present, 0);
  EXPECT_STREQ(panels.shown[1].text, "K10+K11 ");

  // A recording of more than ten chords: the record its first ten, the set all of it.
  TimedMacro longer{};
  for (int i = 0; i < 30; ++i) {
    longer.step[longer.stepCount++] = Step({static_cast<std::uint8_t>(0x10 + i % 10)});
  }
  PutPanelMacro(longer, names, panels, store.CurrentMacros(), 0);
  EXPECT_EQ(store.CurrentMacros().present, 0x01);
  // One key per chord, so the ten chords that fit in the record give ten key bytes.
  EXPECT_EQ(panels.shown[0].keys.totalKeys, 10);
  StorePanels(panels, store);
  // Storing must still recognise the shortened record as this macro's, or the other twenty steps
  // would be lost.
  EXPECT_EQ(store.CurrentMacros().present, 0x01);
}

}  // namespace
