/*
 * Runs the editor's file commands against fakes and compares what they leave behind. A test sets
 * what the dialogs will answer in `ui`, calls a command, then checks the outcome together with the
 * game table in `store`, the files, folders, registry and messages in `fake`, and the tree,
 * selection, panels and changed flag in `window`. The rule behind many of the checks is timing:
 * folders and profile files are written at once, while a change to the game table only raises the
 * changed flag and reaches the index file at Save. Save also publishes the button map to the
 * registry and notifies a running agent. The fixture starts with Ann of Doom selected, Bob beside
 * her and Quake as the second game.
 */
#include "editor/files/file_commands.h"

#include <gtest/gtest.h>

#include "common/timed_macro.h"

#include <string>
#include <vector>

#include "common/messages.h"
#include "common/profiles/hold_file.h"
#include "common/profiles/name_rules.h"
#include "tests/editor/files/file_commands_fixture.h"

namespace {

using Outcome = FileCommandOutcome;
using Strings = std::vector<std::string>;

// Keeps the order of the tree, which is sorted and so can differ from the order of the table's
// rows.
std::vector<std::string> TreeGames(const FakeWindow& window) {
  std::vector<std::string> games;
  for (const auto& item : window.tree) {
    games.push_back(item.game);
  }
  return games;
}

// ---- Add Game

TEST_F(FileCommandsTest, AddGameWithANewNameListsItSortedWithItsFolder) {
  ui.enteredGame = "Heretic";
  EXPECT_EQ(commands.AddGame(), Outcome::kAdded);

  EXPECT_EQ(TreeGames(window), (Strings{"Doom", "Heretic", "Quake"}));
  // An empty second name in the pair means that the game itself is selected and none of its
  // players.
  EXPECT_EQ(window.selected, std::make_pair(std::string("Heretic"), std::string()));
  EXPECT_STREQ(store.Table().rows[2].game, "Heretic");  // table order: added last
  EXPECT_TRUE(fake.folders.count("C:\\Zolvan\\profile\\Heretic"));
  EXPECT_TRUE(window.changed);
  EXPECT_EQ(fake.files[kIndex], kIndexText);  // the index waits for Save
  EXPECT_TRUE(fake.messages.empty());
}

TEST_F(FileCommandsTest, AddGameWithAListedNameSelectsItAndAddsNothing) {
  // The second spelling shows that names match without regard to case and that the selection takes
  // the table's spelling, not the typed one.
  for (const char* typed : {"Quake", "qUAKE"}) {
    SCOPED_TRACE(typed);
    const auto folders = fake.folders;
    ui.enteredGame = typed;
    EXPECT_EQ(commands.AddGame(), Outcome::kSelected);
    EXPECT_EQ(window.selected, std::make_pair(std::string("Quake"), std::string()));
    EXPECT_EQ(CountGames(store.Table()), 2);
    EXPECT_EQ(TreeGames(window), (Strings{"Doom", "Quake"}));
    EXPECT_EQ(fake.folders, folders);
    // The flag goes up although the table did not grow: picking a listed game through Add Game
    // counts as a change too.
    EXPECT_TRUE(window.changed);
  }
}

TEST_F(FileCommandsTest, AddGameThatChangesNothing) {
  GameTable full{};
  for (int i = 0; i < kMaxGames; ++i) {
    // Gives each row a distinct name, so that "Heretic" is neither listed nor finds a free row.
    SetNameField(full.rows[i].game, ("Game " + std::to_string(i)).c_str());
  }
  const struct {
    const char* label;
    const char* typed;
    bool fullTable;
    Outcome outcome;
    Strings messages;
  } cases[] = {
      {"cancelled or empty", "", false, Outcome::kCancelled, {}},
      {"device name",
       "CON",
       false,
       Outcome::kRefused,
       {"Warning: Cann't create C:\\Zolvan\\profile\\CON !"}},
      {"the index's own section",
       "games",
       false,
       Outcome::kRefused,
       {"Warning: Cann't create C:\\Zolvan\\profile\\games !"}},
      {"separator",
       "..\\up",
       false,
       Outcome::kRefused,
       {"Warning: Cann't create C:\\Zolvan\\profile\\..\\up !"}},
      {"trailing dot",
       "Doom.",
       false,
       Outcome::kRefused,
       {"Warning: Cann't create C:\\Zolvan\\profile\\Doom. !"}},
      {"full table", "Heretic", true, Outcome::kRefused, {"Settings: Full"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    if (c.fullTable) {
      store.Table() = full;
    }
    // Taken after the full table is put in, so the comparison covers just what the command does.
    // The later memcmp looks at the whole table, including the settings and the bytes behind the
    // names.
    const GameTable before = store.Table();
    const auto folders = fake.folders;
    fake.messages.clear();
    ui.enteredGame = c.typed;
    EXPECT_EQ(commands.AddGame(), c.outcome);
    EXPECT_EQ(MessageTexts(), c.messages);
    EXPECT_EQ(std::memcmp(&before, &store.Table(), sizeof before), 0);
    EXPECT_EQ(fake.folders, folders);
    // Holds for the full table as well: the test swaps the table behind the window's back, and a
    // refused command does not rebuild the tree.
    EXPECT_EQ(TreeGames(window), (Strings{"Doom", "Quake"}));
    EXPECT_EQ(window.selections, 0);
    EXPECT_FALSE(window.changed);
    EXPECT_STREQ(store.CurrentPlayer(), "Ann");
  }
}

TEST_F(FileCommandsTest, AddGameWhoseFolderCannotBeMadeIsStillAdded) {
  ui.enteredGame = "Heretic";
  // Making this folder will fail. The failure is neither reported nor a reason to refuse the game,
  // which is listed without a folder.
  ui.unmakeable.insert("C:\\Zolvan\\profile\\Heretic");
  EXPECT_EQ(commands.AddGame(), Outcome::kAdded);
  EXPECT_TRUE(HasGame(store.Table(), "Heretic"));
  EXPECT_TRUE(fake.messages.empty());
}

TEST_F(FileCommandsTest, AddGameMakesTheFolderOfAllGamesWhenItIsMissing) {
  // With the parent gone too, the command has to make two levels, the profile folder before the
  // game's.
  fake.folders.clear();
  ui.enteredGame = "Heretic";
  EXPECT_EQ(commands.AddGame(), Outcome::kAdded);
  EXPECT_TRUE(fake.folders.count("C:\\Zolvan\\profile"));
  EXPECT_TRUE(fake.folders.count("C:\\Zolvan\\profile\\Heretic"));
}

TEST_F(FileCommandsTest, AddGameThenExitWithoutSavingLeavesTheIndexAsItWas) {
  ui.enteredGame = "Heretic";
  commands.AddGame();
  // "No" drops the new table row by never writing it to the index, but the folder was made during
  // Add Game and is not taken back.
  ui.answer = SaveAnswer::kNo;
  EXPECT_EQ(commands.Exit(), Outcome::kClosing);
  EXPECT_EQ(fake.files[kIndex], kIndexText);
  EXPECT_TRUE(fake.folders.count("C:\\Zolvan\\profile\\Heretic"));  // the folder stays
  EXPECT_EQ(window.closes, 1);
}

// ---- Add Profile

TEST_F(FileCommandsTest, AddProfileWithANewNameCreatesTheEmptyProfileUnderThatName) {
  ui.chosenFile = PlayerFile("Anna");
  EXPECT_EQ(commands.AddProfile(), Outcome::kAdded);

  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].dialog, ProfileDialog::kAddProfile);
  EXPECT_EQ(ui.shown[0].folder, kDoom);
  // The expected file is the empty profile with just the name filled in. It is compared byte for
  // byte, so a difference in another field or in the padding of the name fails as well.
  ProfileFile expected = store.EmptyProfile();
  SetNameField(expected.name, "Anna");
  EXPECT_EQ(fake.files[PlayerFile("Anna")], Bytes(expected));
  EXPECT_EQ(Players("Doom"), (Strings{"Ann", "Bob", "Anna"}));
  EXPECT_EQ(window.tree[0].players, (Strings{"Ann", "Bob", "Anna"}));  // last, not sorted
  EXPECT_EQ(window.selected, std::make_pair(std::string("Doom"), std::string("Anna")));
  // The panel `held[0]` shows assignment 4 of the profile; the panels after it follow on, so
  // `held[1]` is assignment 5 and `held[2]` is 6. "None " is the text of an assignment without a
  // macro.
  EXPECT_STREQ(window.panels.held[0].text, "None ");
  EXPECT_TRUE(window.changed);
  EXPECT_EQ(fake.files[kIndex], kIndexText);
}

TEST_F(FileCommandsTest, AddProfileTypedWithoutItsExtensionIsThePlayersProfile) {
  // The guide's "type the player's name": the open dialog hands back the name as typed.
  const struct {
    const char* typed;
    Outcome outcome;
    std::string player;
  } cases[] = {
      {"Anna", Outcome::kAdded, "Anna"},
      {"bob", Outcome::kSelected, "Bob"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Without ".vpr" the path names no profile by itself. The command must add the extension
    // before it looks for the file, or "bob" would be taken for a new player.
    ui.chosenFile = std::string(kDoom) + "\\" + c.typed;
    EXPECT_EQ(commands.AddProfile(), c.outcome);
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_EQ(window.selected, std::make_pair(std::string("Doom"), c.player));
    // Nothing may be left under the bare name, neither for the new player nor for the listed one.
    EXPECT_FALSE(fake.files.count(*ui.chosenFile));
  }
  EXPECT_STREQ(FileProfile(PlayerFile("Anna")).name, "Anna");
  EXPECT_EQ(fake.files[PlayerFile("Bob")], Bytes(Named("Bob")));  // loaded, not rewritten
  EXPECT_EQ(Players("Doom"), (Strings{"Ann", "Bob", "Anna"}));
}

TEST_F(FileCommandsTest, AddProfileOfAnExistingFileLoadsItWithoutWritingIt) {
  // Eve has a profile on disk but no entry in the table. The first case lists her, which is why
  // the later cases expect three players; their order matters.
  fake.files[PlayerFile("Eve")] = Bytes(Named("Eve"));
  const struct {
    const char* label;
    std::string chosen;
    Outcome outcome;
    std::string player;
    Strings players;
  } cases[] = {
      {"unlisted player", PlayerFile("Eve"), Outcome::kAdded, "Eve", {"Ann", "Bob", "Eve"}},
      {"listed player", PlayerFile("Bob"), Outcome::kSelected, "Bob", {"Ann", "Bob", "Eve"}},
      {"listed, other case",
       "C:\\ZOLVAN\\Profile\\doom\\bOB.VPR",
       Outcome::kSelected,
       "Bob",
       {"Ann", "Bob", "Eve"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const auto files = fake.files;
    ui.chosenFile = c.chosen;
    EXPECT_EQ(commands.AddProfile(), c.outcome);
    // Loading must leave the files untouched. The copy is taken anew in each pass, so a write is
    // pinned to the case that made it.
    EXPECT_EQ(fake.files, files);
    EXPECT_EQ(Players("Doom"), c.players);
    EXPECT_EQ(window.selected, std::make_pair(std::string("Doom"), c.player));
    // The fixture's profiles carry texts made of the player's name and the assignment's number, so
    // "Eve 4" in the first panel proves that this player's file was loaded.
    EXPECT_EQ(std::string(window.panels.held[0].text), c.player + " 4");
  }
}

TEST_F(FileCommandsTest, AddProfileOfAnEmptyFileGivesItTheEmptyProfile) {
  // A file of zero length holds no profile to load. It is treated like a new one and filled with
  // the empty profile, while Bob, already listed, is merely selected.
  fake.files[PlayerFile("Bob")] = "";
  ui.chosenFile = PlayerFile("Bob");
  EXPECT_EQ(commands.AddProfile(), Outcome::kSelected);
  EXPECT_STREQ(FileProfile(PlayerFile("Bob")).name, "Bob");
  EXPECT_STREQ(FileProfile(PlayerFile("Bob")).assignment[4].text, "None ");
}

TEST_F(FileCommandsTest, AddProfileCutsALongBaseName) {
  // The lengths sit on both sides of the limit: a name of 29 characters is kept whole, but a
  // longer one is cut to 28, not 29. The 31-character name therefore loses "xyz" and becomes 28
  // times "m".
  const std::string b29(29, 'n');
  const std::string b31 = std::string(28, 'm') + "xyz";
  const std::string cut = b31.substr(0, 28);
  ui.chosenFile = PlayerFile(b29);
  EXPECT_EQ(commands.AddProfile(), Outcome::kAdded);
  ui.chosenFile = PlayerFile(b31);
  EXPECT_EQ(commands.AddProfile(), Outcome::kAdded);
  EXPECT_EQ(Players("Doom"), (Strings{"Ann", "Bob", b29, cut}));
  EXPECT_TRUE(fake.files.count(PlayerFile(b29)));
  EXPECT_STREQ(FileProfile(PlayerFile(cut)).name, cut.c_str());
  // The cut applies to the file as well as to the list. Otherwise the table would name a player
  // whose profile could not be found under that name.
  EXPECT_FALSE(fake.files.count(PlayerFile(b31)));
}

TEST_F(FileCommandsTest, AddProfileThatChangesNothing) {
  const std::string notInGame = "Settings: The file cann't match the game !";
  // The file must lie directly in the selected game's folder: another game's folder and a
  // subfolder of the right one get the same message. The two flags prepare the cases in which the
  // name is good but there is no room in the table or no folder to write to.
  const struct {
    const char* label;
    std::optional<std::string> chosen;
    bool fullGame;
    bool folderGone;
    Outcome outcome;
    Strings messages;
  } cases[] = {
      {"cancelled", std::nullopt, false, false, Outcome::kCancelled, {}},
      {"another game's folder",
       PlayerFile("Anna", "Quake"),
       false,
       false,
       Outcome::kRefused,
       {notInGame}},
      {"a folder below the game's",
       std::string(kDoom) + "\\x\\Anna.vpr",
       false,
       false,
       Outcome::kRefused,
       {notInGame}},
      {"device name",
       PlayerFile("aux"),
       false,
       false,
       Outcome::kRefused,
       {"Warning: Cann't create C:\\Zolvan\\profile\\Doom\\aux.vpr !"}},
      {"full game", PlayerFile("Anna"), true, false, Outcome::kRefused, {"Settings: Full"}},
      {"cannot be created",
       PlayerFile("Anna"),
       false,
       true,
       Outcome::kRefused,
       {"Warning: Cann't create C:\\Zolvan\\profile\\Doom\\Anna.vpr !"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    if (c.fullGame) {
      // Starts at 2 because Ann and Bob already take the first two places; the fillers use up the
      // rest.
      for (int j = 2; j < kMaxPlayers; ++j) {
        InsertPlayer(store.Table(), "Doom", ("P" + std::to_string(j)).c_str());
      }
    }
    if (c.folderGone) {
      fake.folders.erase(kDoom);
    }
    const GameTable before = store.Table();
    const auto files = fake.files;
    fake.messages.clear();
    ui.chosenFile = c.chosen;
    EXPECT_EQ(commands.AddProfile(), c.outcome);
    EXPECT_EQ(MessageTexts(), c.messages);
    EXPECT_EQ(fake.files, files);
    EXPECT_EQ(std::memcmp(&before, &store.Table(), sizeof before), 0);
    EXPECT_EQ(window.selections, 0);
    EXPECT_FALSE(window.changed);
    EXPECT_STREQ(store.CurrentPlayer(), "Ann");
    fake.folders.insert(kDoom);
    // Undoes the case for the next one. The index on disk was never rewritten, so reading it again
    // brings back Doom with just Ann and Bob.
    store.LoadGameIndex();
  }
}

TEST_F(FileCommandsTest, AddProfileNeedsAGame) {
  // Selects the root, where there is no game to add a player to. The command must stop before the
  // dialog, so nothing is recorded in `ui.shown`.
  window.Select("", "");
  ui.chosenFile = PlayerFile("Anna");
  EXPECT_EQ(commands.AddProfile(), Outcome::kUnavailable);
  EXPECT_TRUE(ui.shown.empty());
}

// ---- Save and the sequences that save

TEST_F(FileCommandsTest, SaveWritesAndPublishesOnlyWhenChanged) {
  // A window of the agent's class makes the agent count as running; without one, Save posts no
  // messages and starts no timer.
  fake.windows[kAgentWindowClass] = 77;
  // One step of two keys: two key bytes in total, two in the first step, then the scan codes 0x1D
  // for Ctrl and 0x2E for C.
  window.panels.held[0] = ButtonAssignment{"Ctrl+C ", {2, {2}, {0x1D, 0x2E}}};

  // The panel differs from the file already, but the flag decides and not the contents: while it
  // is down, Save writes nothing.
  EXPECT_EQ(commands.Save(), Outcome::kNothingToSave);
  EXPECT_EQ(fake.files[kIndex], kIndexText);
  EXPECT_FALSE(fake.HasRegistryValue(kValueButtonMap));
  EXPECT_TRUE(fake.posts.empty());

  window.changed = true;
  EXPECT_EQ(commands.Save(), Outcome::kSaved);
  EXPECT_FALSE(window.changed);
  EXPECT_NE(fake.files[kIndex], kIndexText);
  EXPECT_EQ(fake.IniKeys(kIndex, "Games"), (Strings{"RootTitle", "0", "1", "Number"}));
  // The terminating zero is part of the stored value, hence four bytes for "Ann".
  EXPECT_EQ(fake.RegistryValue(kValueCurrentPlayer), (std::vector<std::uint8_t>{'A', 'n', 'n', 0}));
  EXPECT_STREQ(FileProfile(PlayerFile("Ann")).assignment[4].text, "Ctrl+C ");
  // Assignment 3 is not the one edited, so it must come through from the loaded profile unchanged.
  EXPECT_STREQ(FileProfile(PlayerFile("Ann")).assignment[3].text, "Ann 3");
  const auto map = fake.RegistryValue(kValueButtonMap);
  // The map is 14 records of 91 bytes, 14 * 91 = 1274.
  ASSERT_EQ(map.size(), 1274u);
  // The record of assignment 4 starts at byte 91 * 4 = 364. It holds the total of 2, ten step
  // counts of which the first is 2, and then the keys, so 1 + 10 + 2 = 13 bytes cover everything
  // that is set.
  EXPECT_EQ(std::vector<std::uint8_t>(map.begin() + 91 * 4, map.begin() + 91 * 4 + 13),
            (std::vector<std::uint8_t>{2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x1D, 0x2E}));
  // The order counts as well as the number: the agent is told to reload the new map before it gets
  // the second message.
  ASSERT_EQ(fake.posts.size(), 2u);  // reload, then macro output off
  EXPECT_EQ(fake.posts[0].message, WM_AGENT_RELOAD);
  EXPECT_EQ(fake.posts[1].message, WM_AGENT_ENABLE);
  EXPECT_EQ(fake.posts[1].wParam, 0u);
  EXPECT_EQ(fake.posts[1].lParam, 0);
  EXPECT_EQ(window.controllerTimers, 1);
}

TEST_F(FileCommandsTest, SaveWithoutTheAgentStillPublishes) {
  window.changed = true;
  commands.Save();
  EXPECT_EQ(fake.RegistryValue(kValueButtonMap).size(), 1274u);
  EXPECT_TRUE(fake.posts.empty());
  EXPECT_EQ(window.controllerTimers, 0);
}

TEST_F(FileCommandsTest, SaveGoesOnPastAFailedStep) {
  // Makes writing the index fail. Save reports that and still writes the profile and publishes the
  // map, so one locked file does not cost the player the other changes.
  fake.locked.insert(kIndex);
  window.changed = true;
  window.panels.held[1].text[0] = 'Z';
  commands.Save();
  EXPECT_EQ(fake.files[kIndex], kIndexText);
  EXPECT_EQ(MessageTexts(), (Strings{"Error: Cann't create C:\\Zolvan\\ProfileIndex.dat !"}));
  EXPECT_EQ(FileProfile(PlayerFile("Ann")).assignment[5].text[0], 'Z');
  EXPECT_EQ(fake.RegistryValue(kValueButtonMap).size(), 1274u);
  // The flag goes down in spite of the failed index, so another Save without a new change would
  // find nothing to save.
  EXPECT_FALSE(window.changed);
}

TEST_F(FileCommandsTest, CalibrateSavesFirst) {
  const struct {
    bool changed;
    bool published;
  } cases[] = {{false, false}, {true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.changed);
    // Removes the map left by the pass before, so that its presence during calibration can only
    // come from the save in this pass.
    fake.registry.erase(FakeEditorPlatform::RegistryName(RegistryRoot::kCurrentUser, kSettingsKey,
                                                         kValueButtonMap));
    window.changed = c.changed;
    commands.Calibrate();
    // Recorded at the moment calibration starts. With changes the map must already be published by
    // then; without changes Calibrate goes ahead and publishes nothing.
    EXPECT_EQ(ui.mapWrittenBeforeCalibration, c.published);
    EXPECT_FALSE(window.changed);
  }
  EXPECT_EQ(ui.calibrations, 2);
}

// ---- Save As

TEST_F(FileCommandsTest, SaveAsCopiesTheProfileWithThePanelsToTheNewPlayer) {
  window.panels.held[2].text[0] = 'Q';
  // The hold choices are kept as bits by panel index, so panel 2 is expected below as 1 << 2 =
  // 0x4.
  window.panels.SetHolds(2, true);
  // Button 3 plays a timed macro whose ten-step record the panel shows.
  window.panels.held[2].keys = {1, {1}, {0x10}};
  TimedMacroSet timed{};
  // Bit 2 marks `macro[2]` as present, the same numbering as for the holds.
  timed.present = 0x4;
  // Built from the panel's record, which must be set first, so that macro and record agree on the
  // keys. The 250 ms wait set next is something the plain record does not hold, and finding it
  // again proves that the macro itself travelled.
  TimedMacroOfRecord(window.panels.held[2].keys, timed.macro[2]);
  SetStepWaitMs(timed.macro[2].step[0], 250);
  store.SetCurrentMacros(timed);
  window.changed = true;
  ui.chosenFile = PlayerFile("Zed");
  EXPECT_EQ(commands.SaveAs(), Outcome::kAdded);

  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].dialog, ProfileDialog::kSaveAs);
  EXPECT_EQ(ui.shown[0].folder, kDoom);
  const ProfileFile zed = FileProfile(PlayerFile("Zed"));
  EXPECT_STREQ(zed.name, "Ann");  // the name field travels as it was
  EXPECT_EQ(zed.assignment[6].text[0], 'Q');
  EXPECT_STREQ(zed.assignment[7].text, "Ann 7");
  // The hold choice goes along, beside the new file, and comes back with it.
  const std::string hold = fake.files[kDoom + std::string("\\Zed.hold")];
  // The hold file is read together with the profile it belongs to, so the new player's profile is
  // passed here and not Ann's.
  EXPECT_EQ(ParseHoldFile(reinterpret_cast<const std::uint8_t*>(hold.data()), hold.size(), zed),
            0x4u);
  EXPECT_TRUE(window.panels.Holds(2));
  // So does the timed macro.
  EXPECT_EQ(store.CurrentMacros().present, 0x4);
  EXPECT_EQ(StepWaitMs(store.CurrentMacros().macro[2].step[0]), 250u);
  EXPECT_EQ(fake.files.count(kDoom + std::string("\\Zed.vpm")), 1u);
  EXPECT_EQ(fake.files[PlayerFile("Ann")], Bytes(Named("Ann")));  // the old player is untouched
  EXPECT_EQ(Players("Doom"), (Strings{"Ann", "Bob", "Zed"}));
  EXPECT_EQ(window.selected, std::make_pair(std::string("Doom"), std::string("Zed")));
  EXPECT_EQ(fake.files[kIndex], kIndexText);
  // Save As writes files but publishes nothing: the button map and the current player reach the
  // registry at the next Save.
  EXPECT_FALSE(fake.HasRegistryValue(kValueButtonMap));
  EXPECT_FALSE(fake.HasRegistryValue(kValueCurrentPlayer));
}

TEST_F(FileCommandsTest, SaveAsToAListedPlayerOverwritesAndSelectsIt) {
  window.panels.held[0].text[0] = 'Q';
  // Chosen in lower case, but the file is written and the player selected under the listed
  // spelling, so no second entry "bob" appears.
  ui.chosenFile = PlayerFile("bob");
  EXPECT_EQ(commands.SaveAs(), Outcome::kSelected);
  EXPECT_EQ(FileProfile(PlayerFile("Bob")).assignment[4].text[0], 'Q');
  EXPECT_EQ(Players("Doom"), (Strings{"Ann", "Bob"}));
  EXPECT_EQ(window.selected, std::make_pair(std::string("Doom"), std::string("Bob")));
}

TEST_F(FileCommandsTest, SaveAsOntoTheSelectedPlayerSavesAndClearsTheChangedFlag) {
  window.panels.held[0].text[0] = 'Q';
  window.changed = true;
  ui.chosenFile = PlayerFile("Ann");
  EXPECT_EQ(commands.SaveAs(), Outcome::kSelected);
  // The target is selected already, so no new selection is made. The command has to lower the
  // changed flag itself, as the panels now match the file.
  EXPECT_EQ(window.selections, 0);
  EXPECT_FALSE(window.changed);
  EXPECT_EQ(FileProfile(PlayerFile("Ann")).assignment[4].text[0], 'Q');
}

TEST_F(FileCommandsTest, SaveAsCutsALongNameAndRefusesWhatAddProfileRefuses) {
  // The shortest name that is cut: 30 characters become 28, the same limit as in Add Profile.
  const std::string b30(30, 'k');
  ui.chosenFile = PlayerFile(b30);
  EXPECT_EQ(commands.SaveAs(), Outcome::kAdded);
  EXPECT_TRUE(fake.files.count(PlayerFile(b30.substr(0, 28))));

  const struct {
    std::string chosen;
    std::string message;
  } cases[] = {
      {PlayerFile("Zed", "Quake"), "Settings: The file cann't match the game !"},
      {PlayerFile("LPT1"), "Warning: Cann't create C:\\Zolvan\\profile\\Doom\\LPT1.vpr !"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    const auto files = fake.files;
    fake.messages.clear();
    // Raised before each refusal to show that the edits still count as unsaved afterwards.
    window.changed = true;
    ui.chosenFile = c.chosen;
    EXPECT_EQ(commands.SaveAs(), Outcome::kRefused);
    EXPECT_EQ(MessageTexts(), Strings{c.message});
    EXPECT_EQ(fake.files, files);
    EXPECT_TRUE(window.changed);
  }
}

// ---- A game's program and remembered player

TEST_F(FileCommandsTest, KeyTimingIsChosenForTheCurrentGameAndSavedWithIt) {
  // Starts at a value the game does not have, so reading kStandard below proves that the call
  // filled it in.
  KeyTiming timing = KeyTiming::kFrames30;
  ASSERT_TRUE(commands.CurrentKeyTiming(&timing));
  EXPECT_EQ(timing, KeyTiming::kStandard);
  // Standard again is no change.
  EXPECT_EQ(commands.SetKeyTiming(KeyTiming::kStandard), Outcome::kKeyTimingSet);
  EXPECT_FALSE(window.changed);
  EXPECT_EQ(commands.SetKeyTiming(KeyTiming::kFrames60), Outcome::kKeyTimingSet);
  EXPECT_TRUE(window.changed);
  ASSERT_TRUE(commands.CurrentKeyTiming(&timing));
  EXPECT_EQ(timing, KeyTiming::kFrames60);
  EXPECT_EQ(fake.files[kIndex], kIndexText);  // the index at the next Save
  EXPECT_EQ(commands.Save(), Outcome::kSaved);
  // The key is written just for a timing other than the standard one. Going back to standard makes
  // it vanish from the section at the next Save, as checked further down.
  EXPECT_EQ(fake.IniKeys(kIndex, "Doom"), (Strings{"0", "1", "Number", "Player", "KeyTiming"}));
  window.changed = false;
  EXPECT_EQ(commands.SetKeyTiming(KeyTiming::kFrames60), Outcome::kKeyTimingSet);
  EXPECT_FALSE(window.changed);
  EXPECT_EQ(commands.SetKeyTiming(KeyTiming::kStandard), Outcome::kKeyTimingSet);
  EXPECT_TRUE(window.changed);
  commands.Save();
  EXPECT_EQ(fake.IniKeys(kIndex, "Doom"), (Strings{"0", "1", "Number", "Player"}));
  // With the root selected there is no game.
  window.Select("", "");
  EXPECT_FALSE(commands.CurrentKeyTiming(&timing));
  EXPECT_EQ(commands.SetKeyTiming(KeyTiming::kFrames30), Outcome::kUnavailable);
}

TEST_F(FileCommandsTest, GameProgramKeepsTheFileNameForTheNextSave) {
  // Cancel changes nothing.
  EXPECT_EQ(commands.ChooseGameProgram(), Outcome::kCancelled);
  EXPECT_FALSE(window.changed);

  // Chosen while a player of the game is selected: the file name alone, in the table only.
  ui.chosenProgram = "C:\\Games\\Doom II\\DOOM2.EXE";
  EXPECT_EQ(commands.ChooseGameProgram(), Outcome::kProgramSet);
  EXPECT_TRUE(window.changed);
  // The settings share their index with the game rows, so the row found by name leads to the
  // game's program.
  EXPECT_STREQ(store.Table().settings[FindGameRow(store.Table(), "Doom")].program, "DOOM2.EXE");
  EXPECT_EQ(fake.files[kIndex], kIndexText);

  EXPECT_EQ(commands.Save(), Outcome::kSaved);
  EXPECT_EQ(fake.IniKeys(kIndex, "Doom"), (Strings{"0", "1", "Number", "Program", "Player"}));
  // Quake has neither a program nor a remembered player, and empty settings leave no key in the
  // index.
  EXPECT_EQ(fake.IniKeys(kIndex, "Quake"), (Strings{"0", "Number"}));
  // Cuts out the text from Doom's section up to Quake's, to check the exact order of keys and the
  // line ends.
  std::string doom = fake.files[kIndex].substr(fake.files[kIndex].find("[Doom]"));
  EXPECT_EQ(doom.substr(0, doom.find("[Quake]")),
            "[Doom]\r\n0=Ann\r\n1=Bob\r\nNumber=2\r\nProgram=DOOM2.EXE\r\nPlayer=Ann\r\n");

  // The same name again is no change; clearing is, once.
  EXPECT_EQ(commands.ChooseGameProgram(), Outcome::kProgramSet);
  EXPECT_FALSE(window.changed);
  EXPECT_EQ(commands.ClearGameProgram(), Outcome::kProgramSet);
  EXPECT_TRUE(window.changed);
  EXPECT_EQ(commands.ClearGameProgram(), Outcome::kUnavailable);
  commands.Save();
  EXPECT_EQ(fake.IniKeys(kIndex, "Doom"), (Strings{"0", "1", "Number", "Player"}));

  // With the root selected there is no game to name a program for.
  window.Select("", "");
  // Counted before the calls, to show that neither command opens a dialog when there is no game.
  const int dialogs = ui.programDialogs;
  EXPECT_EQ(commands.ChooseGameProgram(), Outcome::kUnavailable);
  EXPECT_EQ(commands.ClearGameProgram(), Outcome::kUnavailable);
  EXPECT_EQ(ui.programDialogs, dialogs);
}

TEST_F(FileCommandsTest, SaveAndSaveAsRememberTheGamesPlayer) {
  // Looks the row up at each call, so it reads the table as it stands after the latest command.
  const auto remembered = [&] {
    return std::string(store.Table().settings[FindGameRow(store.Table(), "Doom")].player);
  };
  window.Select("Doom", "Bob");
  commands.Save();
  EXPECT_EQ(remembered(), "Bob");
  // The game itself selected: its player stays.
  window.Select("Doom", "");
  commands.Save();
  EXPECT_EQ(remembered(), "Bob");
  // Save As remembers the new player in the table; the index gets it at the next Save.
  window.Select("Doom", "Ann");
  ui.chosenFile = PlayerFile("Dan");
  commands.SaveAs();
  EXPECT_EQ(remembered(), "Dan");
  commands.Save();
  EXPECT_NE(fake.files[kIndex].find("Player=Dan\r\n"), std::string::npos);
  // A deleted player is no longer remembered.
  ASSERT_TRUE(DeletePlayer(store.Table(), "Doom", "dan"));
  EXPECT_EQ(remembered(), "");
}

// ---- Exit and the close button

TEST_F(FileCommandsTest, ExitAsksOnlyWithChangesAndSavesOnYes) {
  const struct {
    const char* label;
    bool changed;
    SaveAnswer answer;
    bool asked;
    bool saved;
    bool closed;
  } cases[] = {
      {"nothing changed", false, SaveAnswer::kCancel, false, false, true},
      {"Yes", true, SaveAnswer::kYes, true, true, true},
      {"No", true, SaveAnswer::kNo, true, false, true},
      {"Cancel", true, SaveAnswer::kCancel, true, false, false},
  };
  // Both ways out share the same table of cases, as they must ask, save and close alike.
  for (bool closeButton : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.label) + (closeButton ? ", close button" : ", Exit"));
      // Puts back what an earlier pass may have saved, so that the comparisons below speak for
      // this pass alone.
      fake.files[kIndex] = kIndexText;
      fake.files[PlayerFile("Ann")] = Bytes(Named("Ann"));
      fake.registry.clear();
      ui.questions.clear();
      window.closes = 0;
      window.resets = 0;
      window.changed = c.changed;
      // The panel is edited even in the case "nothing changed": the question depends on the flag,
      // and an edit without it is neither asked about nor saved.
      window.panels.held[0].text[0] = 'Y';
      ui.answer = c.answer;

      const Outcome outcome = closeButton ? commands.CloseButton() : commands.Exit();
      EXPECT_EQ(outcome, c.closed ? Outcome::kClosing : Outcome::kCancelled);
      EXPECT_EQ(ui.questions, c.asked ? Strings{"Settings: Save changes?"} : Strings{});
      // A saved index differs from the starting text even though no game was added, so a plain
      // comparison is enough to tell whether Save ran.
      EXPECT_EQ(fake.files[kIndex] != kIndexText, c.saved);
      EXPECT_EQ(FileProfile(PlayerFile("Ann")).assignment[4].text[0] == 'Y', c.saved);
      EXPECT_EQ(fake.HasRegistryValue(kValueButtonMap), c.saved);
      // Unlike the Save command, saving on the way out leaves the flag as it was, so it is still
      // up after "Yes".
      EXPECT_EQ(window.changed, c.changed);
      EXPECT_EQ(window.closes, c.closed ? 1 : 0);
      // The reset belongs to the close button and happens whatever the answer, even when Cancel
      // keeps the window open; Exit makes none.
      EXPECT_EQ(window.resets, closeButton ? 1 : 0);
    }
  }
}

}  // namespace
