// Which commands run and which popup items are grey, for every kind of selection.
#include <array>
#include <set>
#include <vector>

#include "editor/session/command_table.h"
#include "editor/session/mode_commands.h"
#include "tests/editor/session/session_fixture.h"

namespace {

// The matrix test asks about each of these in every row, so a command missing here goes unchecked.
// Save, Delete Controller and kCmdUnused582 stand neither in kAlways nor in any row's enabled set,
// which makes the test demand that they never run in these selections.
const unsigned kAllCommands[] = {
    kCmdAddGame,        kCmdAddProfile, kCmdDeleteGame, kCmdDeleteProfile, kCmdDeleteController,
    kCmdSave,           kCmdSaveAs,     kCmdExit,       kCmdCut,           kCmdCopy,
    kCmdCalibrate,      kCmdUnused582,  kCmdDefault,    kCmdHelpContents,  kCmdDeleteItem,
    kCmdAbout,          kCmdPaste,      kCmdFocusFile,  kCmdFocusEdit,     kCmdFocusHelp,
    kCmdAboutController};

// Commands that run whatever is selected (Add Profile is greyed only by the popups).
const std::set<unsigned> kAlways = {
    kCmdAddGame, kCmdAddProfile, kCmdExit,      kCmdCalibrate, kCmdHelpContents,
    kCmdAbout,   kCmdFocusFile,  kCmdFocusEdit, kCmdFocusHelp, kCmdAboutController};

// One selection and what must run in it. The item is a function, called only when its row runs.
// `enabled` lists just the commands that depend on the selection; those in kAlways are added when
// the expectation is worked out.
struct Row {
  const char* label;
  TreeItemInfo (*item)();
  int panel;                   // clicked after the selection; 0: a click in the tree
  int panelKeys;               // keys on panel 1 (its profile)
  int clipboardKeys;           // keys copied before the selection
  std::set<unsigned> enabled;  // gated commands that run
};

TEST_F(SessionTest, EveryCommandInEverySelection) {
  // Neighbouring rows differ in few conditions, to show which one a command hangs on. Cut, Copy
  // and Default need a player, a panel 1 to 6 and keys on it; Paste needs the player and such a
  // panel too, but keys on the clipboard instead. The game row with both keys and clipboard still
  // gets none of them, and panel 7 counts as no panel for editing.
  const Row rows[] = {
      {"root", &Root, 0, 0, 0, {}},
      {"root, panel with keys", &Root, 1, 2, 0, {}},
      {"game", &Game, 0, 0, 0, {kCmdDeleteGame, kCmdDeleteItem}},
      {"game, panel with keys, clipboard", &Game, 1, 2, 3, {kCmdDeleteGame, kCmdDeleteItem}},
      {"player", &Ann, 0, 0, 0, {kCmdDeleteProfile, kCmdSaveAs, kCmdDeleteItem}},
      {"player, empty panel", &Ann, 1, 0, 0, {kCmdDeleteProfile, kCmdSaveAs, kCmdDeleteItem}},
      {"player, panel with keys",
       &Ann,
       1,
       2,
       0,
       {kCmdDeleteProfile, kCmdSaveAs, kCmdDeleteItem, kCmdCut, kCmdCopy, kCmdDefault}},
      {"player, empty panel, clipboard",
       &Ann,
       1,
       0,
       3,
       {kCmdDeleteProfile, kCmdSaveAs, kCmdDeleteItem, kCmdPaste}},
      {"player, panel 7, clipboard",
       &Ann,
       7,
       2,
       3,
       {kCmdDeleteProfile, kCmdSaveAs, kCmdDeleteItem}},
      {"player, panel with keys, clipboard",
       &Ann,
       1,
       2,
       3,
       {kCmdDeleteProfile, kCmdSaveAs, kCmdDeleteItem, kCmdCut, kCmdCopy, kCmdDefault, kCmdPaste}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    session = EditorSession{};
    // The clipboard is filled after the reset, which would otherwise wipe it, and before the
    // selection, so the row also covers a clipboard that has to outlast a change of tree item.
    session.m_clipboard = Keys("Clip ", row.clipboardKeys);
    ProfileFile profile = store.EmptyProfile();
    profile.assignment[kFirstPanelAssignment] = Keys("Panel ", row.panelKeys);
    for (const char* path :
         {kAnnFile, "C:\\Zolvan\\defaultprofile\\Doom.vpr", "C:\\Zolvan\\defaultprofile\\no.vpr"}) {
      // The panel's keys come in by way of the profile file, as raw bytes of the struct, and not
      // by writing to the fake panels. The same contents go under the player's path and both
      // default paths.
      fake.files[path] = std::string(reinterpret_cast<const char*>(&profile), sizeof profile);
    }
    SelectTreeItem(session, store, panels, row.item());
    // Save follows the change mark and no row expects it to run, so the mark must be down before
    // the commands are asked.
    session.ClearChanged();  // as at the end of start-up
    if (row.panel == 0) {
      session.SelectPanel(kNoPanel);
      session.EndRecording(panels, PlayerSelected());
    } else {
      ClickPanelAndRest(row.panel);
    }
    for (unsigned command : kAllCommands) {
      SCOPED_TRACE(command);
      // In the row "game", Delete Game is found in the row's set and must run; Copy is in neither
      // set and must not; Exit runs through kAlways.
      const bool expected = kAlways.count(command) != 0 || row.enabled.count(command) != 0;
      EXPECT_EQ(session.CommandRuns(command), expected);
    }
  }
}

TEST(CommandTable, PopupsGreyOnlyTheItemsTheyManage) {
  // Only Add Profile and Copy have their flag set. Every other managed item must therefore come
  // out grey, while an item the popup doesn't manage reports kUnmanaged whatever its flag says:
  // Save is grey in the Game popup but unmanaged in the Controller one, with the same flags.
  CommandFlags flags{};
  flags[static_cast<std::size_t>(FlagIndex(kCmdAddProfile))] = 1;
  flags[static_cast<std::size_t>(FlagIndex(kCmdCopy))] = 1;
  const struct {
    Popup popup;
    unsigned command;
    ItemState state;
  } cases[] = {
      {Popup::kFile, kCmdAddProfile, ItemState::kEnabled},
      {Popup::kFile, kCmdDeleteGame, ItemState::kGrey},
      {Popup::kFile, kCmdSaveAs, ItemState::kGrey},
      {Popup::kFile, kCmdAddGame, ItemState::kUnmanaged},
      {Popup::kFile, kCmdExit, ItemState::kUnmanaged},
      {Popup::kGame, kCmdSave, ItemState::kGrey},
      {Popup::kController, kCmdDeleteController, ItemState::kGrey},
      {Popup::kController, kCmdSave, ItemState::kUnmanaged},
      {Popup::kEdit, kCmdCopy, ItemState::kEnabled},
      {Popup::kEdit, kCmdPaste, ItemState::kGrey},
      {Popup::kEdit, kCmdUnused582, ItemState::kGrey},
      {Popup::kEdit, kCmdCalibrate, ItemState::kUnmanaged},
      {Popup::kSettings, kCmdDefault, ItemState::kGrey},
      {Popup::kSettings, kCmdUnused582, ItemState::kUnmanaged},
      {Popup::kHelp, kCmdAbout, ItemState::kUnmanaged},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(PopupItemState(flags, c.popup, c.command), c.state);
  }
  // Only the popups grey Add Profile; from an accelerator or menu it runs.
  EXPECT_TRUE(CommandRuns(CommandFlags{}, kCmdAddProfile));
}

TEST(CommandTable, OnlyTheCurrentGamesKeyTimingIsChecked) {
  const struct {
    unsigned command;
    bool gameCurrent;
    KeyTiming current;
    // 1 is checked, 0 is unchecked, and -1 means the command is no key timing item, so a caller
    // can tell "leave it alone" from "clear the check".
    int check;
  } cases[] = {
      {kCmdKeyTimingStandard, true, KeyTiming::kStandard, 1},
      {kCmdKeyTiming60, true, KeyTiming::kStandard, 0},
      {kCmdKeyTiming60, true, KeyTiming::kFrames60, 1},
      {kCmdKeyTiming30, true, KeyTiming::kFrames60, 0},
      {kCmdKeyTiming30, true, KeyTiming::kFrames30, 1},
      {kCmdKeyTimingStandard, false, KeyTiming::kStandard, 0},  // no game: nothing checked
      {kCmdSave, true, KeyTiming::kStandard, -1},
      {kCmdGameProgram, true, KeyTiming::kFrames30, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(KeyTimingItemCheck(c.command, c.gameCurrent, c.current), c.check);
  }
}

TEST_F(SessionTest, EditCommandsMoveKeysAndMarkTheChange) {
  SelectTreeItem(session, store, panels, Player("Ann"));
  session.ClearChanged();
  panels.shown[0] = Keys("Ctrl+C ", 2);

  session.SelectPanel(1);
  EXPECT_TRUE(session.RunEditCommand(kCmdCopy, panels));
  EXPECT_FALSE(session.Changed());  // Copy leaves Save as it was
  EXPECT_STREQ(session.m_clipboard.text, "Ctrl+C ");

  EXPECT_TRUE(session.RunEditCommand(kCmdCut, panels));
  EXPECT_TRUE(session.Changed());
  EXPECT_EQ(panels.shown[0].keys.totalKeys, 0);
  EXPECT_EQ(panels.shown[0].text[0], '\0');  // the panel shows it as None
  EXPECT_GT(panels.repaints[0], 0);

  // The mark is cleared before each step, so a later Changed() can only come from the command just
  // run.
  session.ClearChanged();
  session.SelectPanel(4);
  EXPECT_TRUE(session.RunEditCommand(kCmdPaste, panels));
  EXPECT_TRUE(session.Changed());
  // Panel numbers start at 1 and the arrays at 0, so panel 4 is index 3. The second key byte is
  // checked as well as the count: Keys gave 0x10 and 0x11, and both have to survive Copy, Cut and
  // Paste.
  EXPECT_STREQ(panels.shown[3].text, "Ctrl+C ");
  EXPECT_EQ(panels.shown[3].keys.totalKeys, 2);
  EXPECT_EQ(panels.shown[3].keys.keys[1], 0x11);

  session.ClearChanged();
  EXPECT_TRUE(session.RunEditCommand(kCmdDefault, panels));
  EXPECT_TRUE(session.Changed());
  EXPECT_EQ(panels.shown[3].keys.totalKeys, 0);

  // Without a panel 1 to 6 nothing happens.
  for (int panel : {kNoPanelYet, kNoPanel, 7, 8}) {
    session.SelectPanel(panel);
    session.ClearChanged();
    // A copy of all six panels, compared byte for byte below, so a command that edits some other
    // panel is caught too.
    const auto before = panels.shown;
    for (unsigned command : {kCmdCut, kCmdCopy, kCmdPaste, kCmdDefault}) {
      EXPECT_FALSE(session.RunEditCommand(command, panels)) << panel;
    }
    EXPECT_FALSE(session.Changed());
    EXPECT_EQ(std::memcmp(&before, &panels.shown, sizeof before), 0);
  }
}

// The mode items: enabled with a panel 1 to 6 and a player selected, the radio check on that
// panel's mode; choosing one gives the panel that mode and marks the change.
TEST_F(SessionTest, ModeItemsFollowTheSelectedPanelAndPlayer) {
  struct Row {
    const char* label;
    TreeItemInfo (*item)();
    int panel;
    ButtonMode panel2;  // panel 2's mode
    ItemState state;
    unsigned checked;  // the item checked, 0 for none
  };
  const Row rows[] = {
      {"player, panel 2 holding", &Ann, 2, ButtonMode::kHold, ItemState::kEnabled, kCmdModeHold},
      {"player, panel 2 tapping", &Ann, 2, ButtonMode::kTap, ItemState::kEnabled, kCmdModeTap},
      {"player, panel 2 toggling", &Ann, 2, ButtonMode::kToggleRepeat, ItemState::kEnabled,
       kCmdModeToggleRepeat},
      {"player, panel 1 (panel 2 holds)", &Ann, 1, ButtonMode::kHold, ItemState::kEnabled,
       kCmdModeTap},
      {"player, panel 7", &Ann, 7, ButtonMode::kHold, ItemState::kGrey, 0},
      {"player, no panel", &Ann, 0, ButtonMode::kHold, ItemState::kGrey, 0},
      {"game, panel 2", &Game, 2, ButtonMode::kRepeat, ItemState::kGrey, kCmdModeRepeat},
      {"root, panel 2", &Root, 2, ButtonMode::kTap, ItemState::kGrey, kCmdModeTap},
  };
  const unsigned group[] = {kCmdModeTap, kCmdModeHold, kCmdModeRepeat, kCmdModeToggleHold,
                            kCmdModeToggleRepeat};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    session = EditorSession{};
    SelectTreeItem(session, store, panels, row.item());
    panels.modes = {};
    panels.SetMode(1, MakeModeEntry(row.panel2));
    session.SelectPanel(row.panel);
    for (unsigned command : group) {
      EXPECT_EQ(session.ModeItemState(command, PlayerSelected()), row.state) << command;
      EXPECT_EQ(session.ModeItemCheck(command, panels), command == row.checked ? 1 : 0) << command;
    }
    EXPECT_EQ(session.ModeItemState(kCmdCopy, PlayerSelected()), ItemState::kUnmanaged);
    EXPECT_EQ(session.ModeItemCheck(kCmdCopy, panels), -1);
    session.ClearChanged();
    const int repaints = panels.repaints[1];
    const bool chosen = session.ChooseMode(kCmdModeToggleHold, 0, panels, PlayerSelected());
    EXPECT_EQ(chosen, row.state == ItemState::kEnabled);
    EXPECT_EQ(session.Changed(), chosen);
    if (chosen) {
      EXPECT_EQ(ModeOf(panels.Mode(row.panel - 1)), ButtonMode::kToggleHold);
    } else {
      EXPECT_EQ(ModeOf(panels.Mode(1)), row.panel2) << "nothing changed";
      EXPECT_EQ(panels.repaints[1], repaints);
    }
  }
}

// The choice travels with the panel's keys: Copy and Cut take it, Paste brings it, Cut and Default
// clear it.
TEST_F(SessionTest, EditCommandsCarryTheHoldChoice) {
  SelectTreeItem(session, store, panels, Player("Ann"));
  panels.shown[0] = Keys("W ", 1);
  panels.SetHolds(0, true);
  session.SelectPanel(1);
  ASSERT_TRUE(session.RunEditCommand(kCmdCopy, panels));
  EXPECT_TRUE(panels.Holds(0));
  session.SelectPanel(2);
  ASSERT_TRUE(session.RunEditCommand(kCmdPaste, panels));
  EXPECT_TRUE(panels.Holds(1));
  ASSERT_TRUE(session.RunEditCommand(kCmdDefault, panels));
  EXPECT_FALSE(panels.Holds(1));
  session.SelectPanel(1);
  ASSERT_TRUE(session.RunEditCommand(kCmdCut, panels));
  EXPECT_FALSE(panels.Holds(0));
  session.SelectPanel(3);
  panels.SetHolds(2, false);
  ASSERT_TRUE(session.RunEditCommand(kCmdPaste, panels));
  EXPECT_TRUE(panels.Holds(2));
  // A tapping panel copied over a holding one makes it tap.
  session.SelectPanel(4);
  ASSERT_TRUE(session.RunEditCommand(kCmdCopy, panels));
  session.SelectPanel(3);
  ASSERT_TRUE(session.RunEditCommand(kCmdPaste, panels));
  EXPECT_FALSE(panels.Holds(2));
}

// A player's choices come with their profile and go with the panels when the tree leaves them.
TEST_F(SessionTest, TheTreeCarriesTheChoicesWithTheProfile) {
  SelectTreeItem(session, store, panels, Ann());
  panels.SetHolds(4, true);
  session.SetChanged();
  MoveSelection(Ann(), Player("Bob"));
  EXPECT_EQ(PanelHolds(panels), 0u) << "Bob holds nothing";
  MoveSelection(Player("Bob"), Ann());
  EXPECT_TRUE(panels.Holds(4));
  EXPECT_EQ(store.CurrentHolds(), 0x10u);
}

// A panel's timed macro goes with its keys: Copy and Paste bring it to another panel, Cut and
// Default clear it, and a macro no longer played for the panel's keys is not taken.
TEST_F(SessionTest, EditCommandsCarryTheTimedMacro) {
  SelectTreeItem(session, store, panels, Player("Ann"));
  panels.shown[0] = Keys("W ", 1);
  TimedMacroSet& macros = store.CurrentMacros();
  macros = TimedMacroSet{};
  macros.present = 0x1;
  TimedMacroOfRecord(panels.shown[0].keys, macros.macro[0]);
  SetStepWaitMs(macros.macro[0].step[0], 700);
  session.SelectPanel(1);
  ASSERT_TRUE(session.RunEditCommand(kCmdCopy, panels, &macros));
  session.SelectPanel(2);
  ASSERT_TRUE(session.RunEditCommand(kCmdPaste, panels, &macros));
  EXPECT_EQ(macros.present, 0x3);
  EXPECT_EQ(StepWaitMs(macros.macro[1].step[0]), 700u);
  ASSERT_TRUE(session.RunEditCommand(kCmdDefault, panels, &macros));
  EXPECT_EQ(macros.present, 0x1);
  session.SelectPanel(1);
  ASSERT_TRUE(session.RunEditCommand(kCmdCut, panels, &macros));
  EXPECT_EQ(macros.present, 0);
  session.SelectPanel(3);
  ASSERT_TRUE(session.RunEditCommand(kCmdPaste, panels, &macros));
  EXPECT_EQ(macros.present, 0x4);
  // Keys recorded since over a panel whose macro was not updated: Copy takes the keys alone.
  panels.shown[3] = Keys("Q ", 2);
  macros.present |= 0x8;
  macros.macro[3] = macros.macro[2];
  session.SelectPanel(4);
  ASSERT_TRUE(session.RunEditCommand(kCmdCopy, panels, &macros));
  session.SelectPanel(5);
  ASSERT_TRUE(session.RunEditCommand(kCmdPaste, panels, &macros));
  EXPECT_EQ(macros.present & 0x10, 0);
}

}  // namespace
