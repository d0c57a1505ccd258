// The set the panels show: the switch's look, the controller's shift input followed while the
// editor listens, and the edits of the window landing in the set shown.
#include "editor/session/shift_switch.h"

#include <cstring>
#include <vector>

#include "editor/session/macro_edit.h"
#include "editor/session/window_rules.h"
#include "editor/store/save_sequence.h"
#include "tests/editor/session/session_fixture.h"

namespace {

TEST(ShiftSwitchLook, ShowsWithThePanelsNamesTheInputAndWithoutOneSaysWhereToChooseIt) {
  const struct {
    bool panelsShown;
    int set;
    bool chosen;
    ShiftSwitchLook look;
  } cases[] = {
      {true, 0, true, {true, false, kTextShiftedInput, kTextShiftHoverInput, 0}},
      {true, 1, true, {true, true, kTextShiftedInput, kTextShiftHoverInput, kTextShiftShownInput}},
      {true, 0, false, {true, false, kTextShifted, kTextShiftHoverNoInput, 0}},
      {true, 1, false, {true, true, kTextShifted, kTextShiftHoverNoInput, kTextShiftShownNoInput}},
      {false, 0, true, {false, false, kTextShiftedInput, kTextShiftHoverInput, 0}},
  };
  for (const auto& c : cases) {
    const ShiftSwitchLook look = LookOfShiftSwitch(c.panelsShown, c.set, c.chosen);
    EXPECT_EQ(look.shown, c.look.shown);
    EXPECT_EQ(look.on, c.look.on);
    EXPECT_EQ(look.textId, c.look.textId);
    EXPECT_EQ(look.hoverTextId, c.look.hoverTextId);
    EXPECT_EQ(look.shownLineId, c.look.shownLineId) << c.set << c.chosen;
  }
  EXPECT_EQ(SetOfSwitchClick(0), 1);
  EXPECT_EQ(SetOfSwitchClick(1), 0);
}

TEST(ButtonsOfShiftInput, TheButtonsWhoseInputIsTheShiftItself) {
  InputSet inputs;
  DefaultInputs(&inputs);  // LB is button 5 on a pad
  const InputDescriptor lb{static_cast<std::uint8_t>(InputKind::kButton), 4, 0, 0};
  const InputDescriptor back{static_cast<std::uint8_t>(InputKind::kButton), 6, 0, 0};
  const InputDescriptor none{};
  EXPECT_EQ(ButtonsOfShiftInput(inputs, lb), 0x10u);
  EXPECT_EQ(ButtonsOfShiftInput(inputs, back), 0u);
  inputs[0] = {};  // an unassigned button is not a shift of none
  EXPECT_EQ(ButtonsOfShiftInput(inputs, none), 0u);
  // A trigger past another threshold is another input.
  inputs[1] = {static_cast<std::uint8_t>(InputKind::kTrigger), 0, 0, 30};
  EXPECT_EQ(ButtonsOfShiftInput(inputs, {static_cast<std::uint8_t>(InputKind::kTrigger), 0, 0, 30}),
            0x2u);
  EXPECT_EQ(ButtonsOfShiftInput(inputs, {static_cast<std::uint8_t>(InputKind::kTrigger), 0, 0, 80}),
            0u);
}

TEST(ControllerShiftFollower, OnlyTheShiftsChangesSwitchTheSetAndTheButtonsPickInTheSetShown) {
  struct Reading {
    bool shift;
    std::uint32_t buttons;
    int showSet;
    int panel;
  };
  const struct {
    const char* name;
    std::uint32_t shiftButtons;
    std::vector<Reading> readings;
  } cases[] = {
      {"held when listening starts: the shift set at the first reading",
       0,
       {{true, 0, 1, 0}, {true, 0, -1, 0}, {false, 0, 0, 0}, {false, 0, -1, 0}}},
      {"shift and a button in one reading: the set first, then its panel",
       0,
       {{true, 0x1, 1, 1}, {true, 0x1, -1, 1}, {false, 0x4, 0, 3}}},
      {"a button held, then the shift: the same button's panel of the shift set",
       0,
       {{false, 0x2, -1, 2}, {true, 0x2, 1, 2}, {true, 0, -1, 0}, {false, 0, 0, 0}}},
      {"two buttons pick no panel, the shift still switches",
       0,
       {{true, 0x3, 1, 0}, {false, 0x3, 0, 0}}},
      {"the shift's own bit beside a button", 0, {{true, 0x40 | 0x20, 1, 6}}},
      {"button 5 is the shift input: its press picks nothing, another button beside it does",
       0x10,
       {{true, 0x10, 1, 0}, {true, 0x11, -1, 1}, {false, 0, 0, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerShiftFollower follower;
    for (std::size_t i = 0; i < c.readings.size(); ++i) {
      const Reading& r = c.readings[i];
      const ControllerPanelStep step = follower.Follow(r.shift, r.buttons, c.shiftButtons);
      EXPECT_EQ(step.showSet, r.showSet) << "reading " << i;
      EXPECT_EQ(step.panel, r.panel) << "reading " << i;
    }
  }
  // Listening again (the window active again) with the shift still held: shown again, as the
  // switch may have shown the first set meanwhile.
  ControllerShiftFollower follower;
  EXPECT_EQ(follower.Follow(true, 0, 0).showSet, 1);
  follower.Restart();
  EXPECT_EQ(follower.Follow(true, 0, 0).showSet, 1);
  follower.Restart();
  EXPECT_EQ(follower.Follow(false, 0, 0).showSet, -1) << "up as it was: the switch's choice stays";
}

TimedStep KeyStep(std::uint8_t key, std::uint32_t waitMs = 0) {
  TimedStep s{};
  s.keys[s.keyCount++] = key;
  SetStepWaitMs(s, waitMs);
  return s;
}

using ShownSetTest = SessionTest;

// What the window does for a recording the hook hands it (recording.cpp): a plain one goes on
// the panel as recorded, the set shown loses the panel's timed macro.
void TakeRecording(EditorSession& session, FakePanels& panels, ProfileStore& store,
                   const ButtonAssignment& recording) {
  ASSERT_EQ(session.OnRecordUpdate(recording), RecordUpdate::kShowOnPanel);
  const int panel = session.SelectedPanelIndex();
  TimedMacro plain;
  TimedMacroOfRecord(recording.keys, plain);
  PutPanelMacro(plain, panels.Names(), panels, ShownMacros(panels, store), panel);
  panels.FitAssignment(panel, recording);
}

TEST_F(ShownSetTest, RecordingWaitsMouseStepsAndTheEditCommandsGoToTheSetShown) {
  MoveSelection(Root(), Ann());
  // Set 0: button 1 types its keys, button 3 plays a timed macro.
  panels.shown[0] = Keys("K10 ", 1);
  TimedMacro first{};
  first.step[first.stepCount++] = KeyStep(0x1E, 400);
  first.step[first.stepCount++] = KeyStep(0x30);
  PutPanelMacro(first, panels.Names(), panels, ShownMacros(panels, store), 2);
  ASSERT_EQ(store.CurrentMacros().present, 0x4);
  const ButtonAssignment set0Button3 = panels.shown[2];

  // Copied in set 0, pasted into the same button of the shift set.
  ClickPanelAndRest(1);
  ASSERT_TRUE(session.RunEditCommand(kCmdCopy, panels, &ShownMacros(panels, store)));
  ShowButtonSet(kShiftedSet, panels, store);
  ASSERT_EQ(&ShownMacros(panels, store), &store.ShiftMacros());
  EXPECT_EQ(panels.shown[0].keys.totalKeys, 0) << "the shift set has nothing yet";
  session.UpdateEditCommands(panels, PlayerSelected());
  ASSERT_TRUE(session.CommandRuns(kCmdPaste));
  ASSERT_TRUE(session.RunEditCommand(kCmdPaste, panels, &ShownMacros(panels, store)));
  EXPECT_EQ(panels.shown[0].keys.keys[0], 0x10);

  // A recording on panel 2 of the shift set, then a wait after its step and a mouse step.
  ClickPanelAndRest(2);
  session.StartRecording(PlayerSelected());
  TakeRecording(session, panels, store, Keys("K10+K11 ", 2));
  session.EndRecording(panels, PlayerSelected());
  TimedMacro m;
  PanelMacro(panels, ShownMacros(panels, store), 1, m);
  ASSERT_TRUE(SetWaitAfterStep(m, 0, 700));
  ASSERT_TRUE(AddMouseStep(m, MouseStep::kLeftClick));
  PutPanelMacro(m, panels.Names(), panels, ShownMacros(panels, store), 1);
  EXPECT_EQ(store.ShiftMacros().present, 0x2);
  EXPECT_EQ(store.CurrentMacros().present, 0x4) << "set 0's macros as they were";

  // Cut and Default on button 3 of the shift set leave set 0's button 3 alone.
  ClickPanelAndRest(3);
  panels.shown[2] = Keys("K12 ", 1);
  ASSERT_TRUE(session.RunEditCommand(kCmdCut, panels, &ShownMacros(panels, store)));
  EXPECT_EQ(panels.shown[2].keys.totalKeys, 0);
  ASSERT_TRUE(session.RunEditCommand(kCmdPaste, panels, &ShownMacros(panels, store)));
  ASSERT_TRUE(session.RunEditCommand(kCmdDefault, panels, &ShownMacros(panels, store)));
  EXPECT_EQ(store.CurrentMacros().present, 0x4);

  // Back in set 0: everything of it as it was.
  ShowButtonSet(kPressedSet, panels, store);
  EXPECT_EQ(panels.shown[0].keys.keys[0], 0x10);
  EXPECT_EQ(panels.shown[1].keys.totalKeys, 0);
  EXPECT_EQ(std::memcmp(&panels.shown[2], &set0Button3, sizeof set0Button3), 0);
  EXPECT_EQ(std::memcmp(&store.CurrentMacros().macro[2], &first, sizeof first), 0);

  // The timed macro of the shift set's button 2, copied, pastes into set 0's button 2 whole.
  ShowButtonSet(kShiftedSet, panels, store);
  ClickPanelAndRest(2);
  ASSERT_TRUE(session.RunEditCommand(kCmdCopy, panels, &ShownMacros(panels, store)));
  ShowButtonSet(kPressedSet, panels, store);
  ASSERT_TRUE(session.RunEditCommand(kCmdPaste, panels, &ShownMacros(panels, store)));
  EXPECT_EQ(store.CurrentMacros().present, 0x6);
  EXPECT_EQ(std::memcmp(&store.CurrentMacros().macro[1], &m, sizeof m), 0);

  // Saved and read again: both sets as edited.
  ShowButtonSet(kShiftedSet, panels, store);
  SaveAndPublish(store, panels, fake);
  store.ClearSideChoices();
  store.LoadProfile();
  EXPECT_EQ(store.ShiftMacros().present, 0x3);
  EXPECT_EQ(std::memcmp(&store.ShiftMacros().macro[1], &m, sizeof m), 0);
  EXPECT_EQ(store.ShiftMacros().macro[0].step[0].keys[0], 0x10);
  EXPECT_EQ(store.CurrentMacros().present, 0x6);
  EXPECT_EQ(store.CurrentProfile().assignment[kFirstPanelAssignment].keys.keys[0], 0x10);
}

TEST_F(ShownSetTest, AnotherTreeItemKeepsTheSetShownAndSavesWhatWasEditedInIt) {
  MoveSelection(Root(), Ann());
  ShowButtonSet(kShiftedSet, panels, store);
  ClickPanelAndRest(4);
  session.StartRecording(PlayerSelected());
  TakeRecording(session, panels, store, Keys("K10 ", 1));
  session.EndRecording(panels, PlayerSelected());
  ASSERT_TRUE(session.Changed());

  // Bob: his own shift set shows, Ann's went to her files on the way.
  MoveSelection(Ann(), Player("Bob"));
  EXPECT_EQ(panels.ShownSet(), kShiftedSet);
  EXPECT_EQ(panels.shown[3].keys.totalKeys, 0);
  // The hover help and the timeline read the set shown: Bob's has nothing.
  TimedMacro bob;
  PanelMacro(panels, ShownMacros(panels, static_cast<const ProfileStore&>(store)), 3, bob);
  EXPECT_EQ(bob.stepCount, 0);

  session.ClearChanged();
  MoveSelection(Player("Bob"), Ann());
  EXPECT_EQ(panels.ShownSet(), kShiftedSet);
  EXPECT_EQ(panels.shown[3].keys.keys[0], 0x10) << "Ann's shift set, as saved when she was left";
  ShowButtonSet(kPressedSet, panels, store);
  EXPECT_EQ(panels.shown[3].keys.totalKeys, 0) << "her first set has nothing on button 4";
}

}  // namespace
