#include "editor/store/profile_store.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>
#include <string>

#include "common/macro_side_data.h"
#include "editor/store/button_panels.h"
#include "editor/store/save_sequence.h"
#include "tests/editor/store/store_fixture.h"
#include "tests/support/held_panels.h"

namespace {

constexpr char kPlayerFile[] = "C:\\Zolvan\\profile\\Doom\\Ann.vpr";
constexpr char kPlayerHoldFile[] = "C:\\Zolvan\\profile\\Doom\\Ann.hold";
constexpr char kPlayerMacroFile[] = "C:\\Zolvan\\profile\\Doom\\Ann.vpm";

// Copies the struct's memory as it stands, so a comparison also catches a changed byte in a field
// the test doesn't mention.
std::string Bytes(const ProfileFile& p) {
  return std::string(reinterpret_cast<const char*>(&p), sizeof p);
}

// Neighbouring bytes differ, so shifted or cut data shows: byte 0 is 1, byte 1 is 8, byte 36 is
// 253, and byte 37 wraps from 260 to 4.
ProfileFile Patterned() {
  ProfileFile p;
  auto* bytes = reinterpret_cast<unsigned char*>(&p);
  for (std::size_t i = 0; i < sizeof p; ++i) {
    bytes[i] = static_cast<unsigned char>(i * 7 + 1);
  }
  return p;
}

class ProfileStoreTest : public StoreTest {
 protected:
  // Sets both names because the path depends on the pair: without a player it is the game's
  // default profile, and without a game as well it is no.vpr.
  void Select(const char* game, const char* player) {
    store.SetCurrentGame(game);
    store.SetCurrentPlayer(player);
  }
};

// The trailing blank in the text is part of the value; it matches text 43 that the fixture gives
// the fake.
TEST_F(ProfileStoreTest, EmptyProfileHoldsNoneEverywhere) {
  const ProfileFile& e = store.EmptyProfile();
  EXPECT_STREQ(e.name, "NoProfile");
  const PackedRecord zero{};
  for (const ButtonAssignment& a : e.assignment) {
    EXPECT_STREQ(a.text, "None ");
    EXPECT_EQ(std::memcmp(&a.keys, &zero, sizeof zero), 0);
  }
}

TEST_F(ProfileStoreTest, PathFollowsTheSelection) {
  const struct {
    const char* game;
    const char* player;
    const char* path;
  } cases[] = {
      {"", "", "C:\\Zolvan\\defaultprofile\\no.vpr"},
      {"Doom", "", "C:\\Zolvan\\defaultprofile\\Doom.vpr"},
      {"Doom", "Ann", kPlayerFile},
  };
  for (const auto& c : cases) {
    Select(c.game, c.player);
    std::string path;
    ASSERT_TRUE(store.ProfilePath(path)) << c.path;
    EXPECT_EQ(path, c.path);
  }
}

// The index and the players' files are the user's own; the default profiles stay the
// installation's, which the user only reads.
TEST_F(ProfileStoreTest, UsersFolderHoldsTheIndexAndPlayersInstallationTheDefaults) {
  const std::string user = "C:\\Users\\ann\\AppData\\Roaming\\Zolvan\\Brannoc 2";
  fake.userFolder = user;
  // The folders under the user's own root must exist in the fake before saving, because a save
  // into a missing game folder fails.
  fake.folders.insert({user, user + "\\profile", user + "\\profile\\Doom"});
  // The fixture has already started the store without a user folder, so it has to start again to
  // pick this one up.
  store.Start();
  EXPECT_EQ(store.InstallPath(), kInstall);
  EXPECT_EQ(store.UserPath(), user);

  // The two indexes list different games, so the name in row 0 tells which one was read: Quake
  // would mean the installation's, Doom means the user's.
  fake.files[kIndex] = "[Games]\nNumber=1\n0=Quake\n";
  fake.files[user + "\\ProfileIndex.dat"] = "[Games]\nNumber=1\n0=Doom\n[Doom]\nNumber=1\n0=Ann\n";
  ASSERT_TRUE(store.LoadGameIndex());
  EXPECT_STREQ(store.Table().rows[0].game, "Doom");

  const struct {
    const char* game;
    const char* player;
    std::string path;
  } cases[] = {
      {"", "", "C:\\Zolvan\\defaultprofile\\no.vpr"},
      {"Doom", "", "C:\\Zolvan\\defaultprofile\\Doom.vpr"},
      {"Doom", "Ann", user + "\\profile\\Doom\\Ann.vpr"},
  };
  for (const auto& c : cases) {
    Select(c.game, c.player);
    std::string path;
    ASSERT_TRUE(store.ProfilePath(path)) << c.path;
    EXPECT_EQ(path, c.path);
  }

  store.CurrentProfile() = Patterned();
  Select("Doom", "Ann");
  EXPECT_EQ(store.SaveProfile(), SaveProfileResult::kWritten);
  ASSERT_TRUE(store.SaveGameIndex());
  EXPECT_EQ(fake.files[user + "\\profile\\Doom\\Ann.vpr"], Bytes(Patterned()));
  EXPECT_EQ(fake.files.count(kPlayerFile), 0u);
  // Nothing of the installation changes.
  EXPECT_EQ(fake.files[kIndex], "[Games]\nNumber=1\n0=Quake\n");
  // The two keys are Number and 0. SaveProfile followed by SaveGameIndex adds no Player key,
  // unlike SaveAndPublish for a selected player.
  EXPECT_EQ(fake.IniKeys(user + "\\ProfileIndex.dat", "Doom").size(), 2u);
}

// A file shorter than the struct replaces just the front of the empty profile. With 100 bytes,
// bytes 0 to 99 come from the file and the rest from EmptyProfile; a missing or empty file
// therefore gives the empty profile.
TEST_F(ProfileStoreTest, LoadFillsFromTheFileOrTheEmptyProfile) {
  const ProfileFile image = Patterned();
  const std::string whole = Bytes(image);
  const struct {
    const char* label;
    bool present;
    std::size_t length;
  } cases[] = {
      {"missing file", false, 0},
      {"whole file", true, sizeof(ProfileFile)},
      {"short file", true, 100},
      {"empty file", true, 0},
  };
  Select("Doom", "Ann");
  // The whole file is loaded before the short one, so pattern bytes left over past byte 100 would
  // make the short row fail.
  for (const auto& c : cases) {
    fake.files.erase(kPlayerFile);
    if (c.present) {
      fake.files[kPlayerFile] = whole.substr(0, c.length);
    }
    store.LoadProfile();
    const std::string expected =
        whole.substr(0, c.length) + Bytes(store.EmptyProfile()).substr(c.length);
    EXPECT_EQ(Bytes(store.CurrentProfile()), expected) << c.label;
  }
  // Bytes beyond the size of the struct are ignored, and neither this nor a missing file brings up
  // a message.
  fake.files[kPlayerFile] = whole + "trailing bytes";
  store.LoadProfile();
  EXPECT_EQ(Bytes(store.CurrentProfile()), whole);
  EXPECT_TRUE(fake.messages.empty());
}

TEST_F(ProfileStoreTest, SaveWritesThePlayersFileOnly) {
  AddGameFolder("Doom");
  store.CurrentProfile() = Patterned();
  Select("", "");
  EXPECT_EQ(store.SaveProfile(), SaveProfileResult::kNoPlayer);
  Select("Doom", "");
  EXPECT_EQ(store.SaveProfile(), SaveProfileResult::kNoPlayer);
  EXPECT_EQ(fake.files.size(), 0u);

  Select("Doom", "Ann");
  EXPECT_EQ(store.SaveProfile(), SaveProfileResult::kWritten);
  EXPECT_EQ(fake.files[kPlayerFile], Bytes(Patterned()));
  EXPECT_EQ(fake.files.count(kPlayerHoldFile), 1u) << "its hold choices beside it, none here";
  EXPECT_EQ(fake.files.count(kPlayerMacroFile), 1u) << "its timed macros beside it, none here";
  EXPECT_EQ(fake.files.size(), 3u);
  store.CurrentProfile() = ProfileFile{};
  store.LoadProfile();
  EXPECT_EQ(Bytes(store.CurrentProfile()), Bytes(Patterned()));
}

// However the write fails, the user must end up with the old file intact, no leftover file beside
// it, and a single warning that names the path.
TEST_F(ProfileStoreTest, FailedSaveKeepsThePreviousFileAndTellsTheUser) {
  AddGameFolder("Doom");
  Select("Doom", "Ann");
  const struct {
    const char* label;
    bool folder;
    int writesLeft;
    bool locked;
  } cases[] = {
      {"no game folder", false, -1, false},
      {"disk full", true, 0, false},
      {"file locked", true, -1, true},
  };
  for (const auto& c : cases) {
    // Assigning over the fake keeps the store attached to the same object while dropping files,
    // limits and messages of the row before. It also drops the texts and folders, which is why
    // they are set again; the store keeps its selection and paths.
    fake = FakeEditorPlatform{};
    fake.texts = {{3, "Warning"}, {41, "Cann't create"}};
    fake.folders = {"C:\\Zolvan\\profile"};
    if (c.folder) {
      AddGameFolder("Doom");
      fake.files[kPlayerFile] = "previous";
    }
    fake.writesLeft = c.writesLeft;
    if (c.locked) {
      fake.locked.insert(kPlayerFile);
    }
    EXPECT_EQ(store.SaveProfile(), SaveProfileResult::kCreateFailed) << c.label;
    // The count is taken before the lookup below, because operator[] on the map would create a
    // missing entry. One file means just the previous profile: no partial file and no hold file.
    EXPECT_EQ(fake.files.size(), c.folder ? 1u : 0u) << c.label;
    if (c.folder) {
      EXPECT_EQ(fake.files[kPlayerFile], "previous") << c.label;
    }
    ASSERT_EQ(fake.messages.size(), 1u) << c.label;
    EXPECT_EQ(fake.messages[0].text, std::string("Cann't create ") + kPlayerFile + " !");
    EXPECT_EQ(fake.messages[0].caption, "Warning");
    EXPECT_EQ(fake.messages[0].icon, MessageIcon::kWarning);
  }
}

// A refused name makes ProfilePath return false without touching its output, LoadProfile give the
// empty profile, and SaveProfile report kRefusedName with one message.
TEST_F(ProfileStoreTest, UnsafeNamesNeverReachAPath) {
  const struct {
    const char* game;
    const char* player;
  } cases[] = {
      {"..", "Ann"},
      {"Doom", "..\\..\\win"},
      {"..\\..", ""},
      {"C:", "x"},
  };
  // Makes the folder for the game ".." exist, so a refusal there can't be put down to a missing
  // folder.
  fake.folders.insert("C:\\Zolvan\\profile\\..");
  for (const auto& c : cases) {
    Select(c.game, c.player);
    std::string path = "unchanged";
    EXPECT_FALSE(store.ProfilePath(path)) << c.game << '/' << c.player;
    EXPECT_EQ(path, "unchanged");

    // A file where the unsafe path would lead is not read.
    fake.files.clear();
    // Plants a recognisable profile at both places the raw names would lead to, the player's and
    // the default one, so that following either would load the pattern instead of the empty
    // profile.
    fake.files[std::string("C:\\Zolvan\\profile\\") + c.game + "\\" + c.player + ".vpr"] =
        Bytes(Patterned());
    fake.files[std::string("C:\\Zolvan\\defaultprofile\\") + c.game + ".vpr"] = Bytes(Patterned());
    store.LoadProfile();
    EXPECT_EQ(Bytes(store.CurrentProfile()), Bytes(store.EmptyProfile()));

    const auto before = fake.files;
    fake.messages.clear();
    // The row without a player skips the save result, since kRefusedName is expected just where a
    // player is given; the files must stay unchanged for it too.
    if (c.player[0] != '\0') {
      EXPECT_EQ(store.SaveProfile(), SaveProfileResult::kRefusedName);
      EXPECT_EQ(fake.messages.size(), 1u);
    }
    EXPECT_EQ(fake.files, before);
  }
}

TEST_F(ProfileStoreTest, SelectionGoesThroughTheRegistry) {
  Select("Doom", "Ann");
  ASSERT_TRUE(store.SaveCurrentSelection());
  // The stored data includes the terminating NUL, so the expected text needs one added.
  EXPECT_EQ(RegistryText(kValueCurrentGame), std::string("Doom") + '\0');
  EXPECT_EQ(RegistryText(kValueCurrentPlayer), std::string("Ann") + '\0');
  Select("", "");
  ASSERT_TRUE(store.LoadCurrentSelection());
  EXPECT_STREQ(store.CurrentGame(), "Doom");
  EXPECT_STREQ(store.CurrentPlayer(), "Ann");
}

// The game is read before the player, and the first unreadable value ends the load. So a missing
// game leaves both names empty although Ann is there, while a missing player still leaves Doom in
// place.
TEST_F(ProfileStoreTest, UnreadableSelectionValues) {
  const std::string tooLong(40, 'x');
  const struct {
    const char* label;
    const char* game;  // null: value missing
    const char* player;
    const char* expectGame;
    const char* expectPlayer;
  } cases[] = {
      {"no CurrentGame", nullptr, "Ann", "", ""},
      {"no CurrentPlayer", "Doom", nullptr, "Doom", ""},
      {"CurrentGame too long", tooLong.c_str(), "Ann", "", ""},
  };
  for (const auto& c : cases) {
    fake.registry.clear();
    if (c.game) {
      fake.SetRegistryString(kValueCurrentGame, c.game);
    }
    if (c.player) {
      fake.SetRegistryString(kValueCurrentPlayer, c.player);
    }
    // A new store per row, so names loaded by an earlier row can't hide a value that failed to
    // load.
    ProfileStore fresh(fake);
    EXPECT_FALSE(fresh.LoadCurrentSelection()) << c.label;
    EXPECT_STREQ(fresh.CurrentGame(), c.expectGame) << c.label;
    EXPECT_STREQ(fresh.CurrentPlayer(), c.expectPlayer) << c.label;
  }
  // A value that fills the field without its NUL still ends inside the field.
  fake.registry[FakeEditorPlatform::RegistryName(RegistryRoot::kCurrentUser, kSettingsKey,
                                                 kValueCurrentGame)] =
      std::vector<std::uint8_t>(kNameBytes, 'g');
  // An empty player is a value that exists, so the load succeeds; a missing one would make it
  // fail.
  fake.SetRegistryString(kValueCurrentPlayer, "");
  ProfileStore fresh(fake);
  EXPECT_TRUE(fresh.LoadCurrentSelection());
  // The last byte of the field is given up for the NUL, so kNameBytes letters come back as one
  // fewer.
  EXPECT_EQ(std::string(fresh.CurrentGame()), std::string(kNameBytes - 1, 'g'));
}

TEST_F(ProfileStoreTest, SaveSequencePerSelection) {
  AddGameFolder("Doom");
  fake.windows[kAgentWindowClass] = 77;
  fake.files[kIndex] = "[Games]\r\n0=Doom\r\nNumber=1\r\n[Doom]\r\n0=Ann\r\nNumber=1\r\n";
  ASSERT_TRUE(store.LoadGameIndex());
  const std::string defaultFile = "C:\\Zolvan\\defaultprofile\\Doom.vpr";
  HeldPanels panels;
  std::strcpy(panels.held[0].text, "A ");
  panels.held[0].keys = {1, {1}, {0x1E}};
  panels.SetHolds(0, true);
  panels.SetHolds(2, true);

  const struct {
    const char* game;
    const char* player;
    bool writesPlayerFile;
  } cases[] = {{"", "", false}, {"Doom", "", false}, {"Doom", "Ann", true}};
  for (const auto& c : cases) {
    fake.files.erase(kPlayerFile);
    fake.files.erase(kPlayerHoldFile);
    fake.files.erase(kPlayerMacroFile);
    fake.files[defaultFile] = "default";
    fake.files.erase(kIndex);
    fake.registry.clear();
    fake.posts.clear();
    Select(c.game, c.player);
    store.CurrentProfile() = store.EmptyProfile();
    SaveAndPublish(store, panels, fake);

    // Saving a player makes the game remember it.
    EXPECT_EQ(fake.IniKeys(kIndex, "Doom"),
              c.writesPlayerFile ? (std::vector<std::string>{"0", "Number", "Player"})
                                 : (std::vector<std::string>{"0", "Number"}));
    EXPECT_EQ(RegistryText(kValueCurrentGame), std::string(c.game) + '\0');
    EXPECT_EQ(RegistryText(kValueCurrentPlayer), std::string(c.player) + '\0');
    EXPECT_EQ(fake.files[defaultFile], "default");
    EXPECT_EQ(fake.files.count(kPlayerFile), c.writesPlayerFile ? 1u : 0u);
    EXPECT_EQ(fake.files.count(kPlayerHoldFile), c.writesPlayerFile ? 1u : 0u);
    EXPECT_EQ(fake.files.count(kPlayerMacroFile), c.writesPlayerFile ? 1u : 0u);
    EXPECT_EQ(fake.files.size(), c.writesPlayerFile ? 5u : 2u);  // and the index
    // The published choices, whatever is selected: buttons 1 and 3 hold.
    EXPECT_EQ(fake.RegistryValue(kValueHoldButtons), (std::vector<std::uint8_t>{5, 0, 0, 0}));
    if (c.writesPlayerFile) {
      ProfileFile written;
      std::memcpy(&written, fake.files[kPlayerFile].data(), sizeof written);
      EXPECT_STREQ(written.assignment[4].text, "A ");
      EXPECT_STREQ(written.assignment[3].text, "None ");
    }
    const auto map = fake.RegistryValue(kValueButtonMap);
    ASSERT_EQ(map.size(), 1274u);
    EXPECT_EQ(map[91 * 4 + 11], 0x1E);  // record 4's first key byte, from panel 1
    ASSERT_EQ(fake.posts.size(), 1u);
    EXPECT_EQ(fake.posts[0].window, 77u);
  }
}

}  // namespace

// The selection is each user's own: read from their hive, from the machine's only while they have
// none (an installation from before), and saved into their hive alone.
TEST_F(ProfileStoreTest, SelectionIsTheUsersOwnWithTheMachinesAsAStart) {
  const RegistryRoot user = RegistryRoot::kCurrentUser;
  const RegistryRoot machine = RegistryRoot::kLocalMachine;
  const std::string tooLong(40, 'g');
  // One row per mix of the two hives. A value in the user's hive decides even when it can't be
  // read: the too long name fails the load and doesn't fall back to the machine's Quake.
  struct Case {
    const char* label;
    const char* userGame;  // nullptr: no value in that hive
    const char* machineGame;
    bool loaded;
    const char* expectGame;
  };
  const Case cases[] = {
      {"the user's", "Doom", "Quake", true, "Doom"},
      {"only the machine's", nullptr, "Quake", true, "Quake"},
      {"neither", nullptr, nullptr, false, ""},
      {"the user's too long", tooLong.c_str(), "Quake", false, ""},
  };
  for (const Case& c : cases) {
    fake.registry.clear();
    for (const RegistryRoot root : {user, machine}) {
      const char* game = root == user ? c.userGame : c.machineGame;
      if (game != nullptr) {
        fake.SetRegistryString(kValueCurrentGame, game, root);
        // The player goes in with the game, so a row fails to load because of its game value and
        // not for want of a player.
        fake.SetRegistryString(kValueCurrentPlayer, "Ann", root);
      }
    }
    ProfileStore fresh(fake);
    EXPECT_EQ(fresh.LoadCurrentSelection(), c.loaded) << c.label;
    EXPECT_STREQ(fresh.CurrentGame(), c.expectGame) << c.label;
  }

  fake.registry.clear();
  // The machine's hive gets a game but no player, so the checks below can tell an overwritten
  // value from a newly created one.
  fake.SetRegistryString(kValueCurrentGame, "Quake", machine);
  ProfileStore fresh(fake);
  fresh.SetCurrentGame("Doom");
  fresh.SetCurrentPlayer("Ann");
  EXPECT_TRUE(fresh.SaveCurrentSelection());
  EXPECT_EQ(RegistryText(kValueCurrentGame), std::string("Doom") + '\0');
  EXPECT_EQ(fake.RegistryValue(kValueCurrentGame, machine),
            (std::vector<std::uint8_t>{'Q', 'u', 'a', 'k', 'e', 0}));
  EXPECT_FALSE(fake.HasRegistryValue(kValueCurrentPlayer, machine));
}

namespace {

// The hold choices travel in the side file beside the profile: a round trip keeps them; a profile
// of the earlier version (no side file), a side file of another image, a damaged one and one of
// another version read as no holds; the profile's own bytes never change.
TEST_F(ProfileStoreTest, HoldChoicesRoundTripBesideTheProfile) {
  AddGameFolder("Doom");
  Select("Doom", "Ann");
  store.CurrentProfile() = Patterned();
  // 0x25 is bits 0, 2 and 5, so the first, third and sixth buttons hold.
  store.SetCurrentHolds(0x25);
  ASSERT_EQ(store.SaveProfile(), SaveProfileResult::kWritten);
  EXPECT_EQ(fake.files[kPlayerFile], Bytes(Patterned())) << "the .vpr keeps its format";
  const std::string written = fake.files[kPlayerHoldFile];
  ASSERT_EQ(written.size(), sizeof(HoldFileRecord));

  struct Case {
    const char* name;
    std::function<void()> change;
    std::uint32_t holds;
  };
  // Each change starts from intact files and breaks one thing. The side file must have its exact
  // size, its marker at the start, its version in byte 4 and no hold bit above the sixth: 0x25
  // with 0x40 added is 0x65 and is refused whole, not masked. It must also match the profile's
  // content, so flipping one bit of the .vpr drops the holds.
  const std::vector<Case> cases = {
      {"as saved", [] {}, 0x25},
      {"no side file: the earlier version's profile", [&] { fake.files.erase(kPlayerHoldFile); },
       0},
      {"profile written since by something else", [&] { fake.files[kPlayerFile][40] ^= 1; }, 0},
      {"cut short", [&] { fake.files[kPlayerHoldFile].pop_back(); }, 0},
      {"longer", [&] { fake.files[kPlayerHoldFile] += '\0'; }, 0},
      {"another version", [&] { fake.files[kPlayerHoldFile][4] = 2; }, 0},
      {"a seventh button", [&] { fake.files[kPlayerHoldFile][5] |= 0x40; }, 0},
      {"not ours", [&] { fake.files[kPlayerHoldFile][0] = 'X'; }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fake.files[kPlayerFile] = Bytes(Patterned());
    fake.files[kPlayerHoldFile] = written;
    c.change();
    // Set to a value no row expects, so a load that left the old holds in place would fail, above
    // all in the rows that expect 0.
    store.SetCurrentHolds(0x3F);
    store.LoadProfile();
    EXPECT_EQ(store.CurrentHolds(), c.holds);
  }
  // A missing profile loads as the empty one, with no holds.
  Select("Doom", "Bob");
  store.SetCurrentHolds(0x3F);
  store.LoadProfile();
  EXPECT_EQ(store.CurrentHolds(), 0u);
}

// Timed macros travel beside the profile: written with it, read back only beside that very image,
// kept for a panel only while its ten-step record is the one written for the macro, and published
// beside the map for the map's bytes.
TEST_F(ProfileStoreTest, TimedMacrosRoundTripAndFollowTheirRecords) {
  AddGameFolder("Doom");
  Select("Doom", "Ann");
  TimedMacroSet set{};
  set.present = 0x3;
  for (int b = 0; b < 2; ++b) {
    TimedMacro& m = set.macro[b];
    m.stepCount = 3;
    m.step[0].keyCount = 1;
    m.step[0].keys[0] = 0x1E;
    SetStepWaitMs(m.step[0], 500);
    m.step[1].mouse = kMouseLeft;
    m.step[2].keyCount = 1;
    m.step[2].keys[0] = static_cast<std::uint8_t>(0x30 + b);
  }
  HeldPanels panels;
  for (int b = 0; b < 2; ++b) {
    std::strcpy(panels.held[b].text, "A B ");
    LegacyRecordOf(set.macro[b], panels.held[b].keys);  // what an earlier version plays
  }
  store.CurrentProfile() = store.EmptyProfile();
  store.SetCurrentMacros(set);
  SaveAndPublish(store, panels, fake);
  ASSERT_EQ(fake.files.count(kPlayerMacroFile), 1u);
  ProfileFile written;
  std::memcpy(&written, fake.files[kPlayerFile].data(), sizeof written);
  EXPECT_EQ(written.assignment[4].keys.totalKeys, 2) << "the .vpr holds A, B for earlier versions";

  store.SetCurrentMacros(TimedMacroSet{});
  store.LoadProfile();
  EXPECT_EQ(std::memcmp(&store.CurrentMacros(), &set, sizeof set), 0);
  // The published value is for the map's bytes as written.
  const std::vector<std::uint8_t> map = fake.RegistryValue(kValueButtonMap);
  const std::vector<std::uint8_t> side = fake.RegistryValue(kValueButtonMacros);
  TimedMacroSet published;
  ASSERT_TRUE(ParseSideData(side.data(), side.size(), map.data(), map.size(), published));
  EXPECT_EQ(published.present, 0x3);

  // Button 2's keys recorded anew (by a panel that knows only records): its timing goes, button
  // 1's stays.
  panels.held[1].keys = {1, {1}, {0x2E}};
  StorePanels(panels, store);
  EXPECT_EQ(store.CurrentMacros().present, 0x1);
  // A .vpr saved since by an earlier version: none at all.
  fake.files[kPlayerFile][300] ^= 1;
  store.LoadProfile();
  EXPECT_EQ(store.CurrentMacros().present, 0);
}

// The shift set's panels and both sets' modes: shown, saved, read back and published, while the
// files earlier versions read say only the first set's keys and hold choices.
TEST_F(ProfileStoreTest, TheShiftSetAndTheModesTravelBesideTheRecords) {
  AddGameFolder("Doom");
  Select("Doom", "Ann");
  store.CurrentProfile() = store.EmptyProfile();
  HeldPanels panels;
  LoadPanels(store, panels);
  panels.held[0].keys = {1, {1}, {0x1E}};  // set 0: button 1 types A, holds
  std::strcpy(panels.held[0].text, "A ");
  panels.SetMode(0, MakeModeEntry(ButtonMode::kHold));
  panels.SetMode(1, MakeModeEntry(ButtonMode::kToggleHold));

  ShowButtonSet(1, panels, store);
  ASSERT_EQ(panels.ShownSet(), 1);
  EXPECT_STREQ(panels.held[0].text, store.EmptyProfile().assignment[4].text) << "nothing yet";
  EXPECT_EQ(ModeOf(panels.Mode(1)), ButtonMode::kTap) << "set 1's own modes";
  panels.held[2].keys = {1, {1}, {0x30}};  // set 1: button 3 types B every 250 ms
  panels.SetMode(2, MakeModeEntry(ButtonMode::kRepeat, 250));

  ShowButtonSet(0, panels, store);
  EXPECT_EQ(panels.held[0].keys.keys[0], 0x1E) << "set 0 as it was";
  EXPECT_EQ(ModeOf(panels.Mode(1)), ButtonMode::kToggleHold);
  ShowButtonSet(1, panels, store);
  EXPECT_EQ(panels.held[2].keys.keys[0], 0x30);
  EXPECT_STREQ(panels.held[2].text, "K30 ") << "the text made from the macro";
  SaveAndPublish(store, panels, fake);

  // What earlier versions read: set 0's keys, its holds (a toggle hold holds there).
  ProfileFile written;
  std::memcpy(&written, fake.files[kPlayerFile].data(), sizeof written);
  EXPECT_EQ(written.assignment[4].keys.keys[0], 0x1E);
  EXPECT_EQ(written.assignment[6].keys.totalKeys, 0) << "set 1 is not in the .vpr";
  EXPECT_EQ(fake.RegistryValue(kValueHoldButtons), (std::vector<std::uint8_t>{3, 0, 0, 0}));

  store.ClearSideChoices();
  store.LoadProfile();
  EXPECT_EQ(store.ShiftMacros().present, 0x4);
  EXPECT_EQ(ModeOf(store.CurrentModes().entry[1][2]), ButtonMode::kRepeat);
  EXPECT_EQ(IntervalMsOf(store.CurrentModes().entry[1][2]), 250u);
  EXPECT_EQ(ModeOf(store.CurrentModes().entry[0][1]), ButtonMode::kToggleHold);
  const std::vector<std::uint8_t> map = fake.RegistryValue(kValueButtonMap);
  const std::vector<std::uint8_t> side = fake.RegistryValue(kValueButtonMacros);
  TimedMacroSet set;
  ShiftSideData shift;
  ASSERT_TRUE(ParseSideData(side.data(), side.size(), map.data(), map.size(), set, shift));
  EXPECT_EQ(shift.shifted.present, 0x4);
  EXPECT_TRUE(shift.hasModes);

  // Only holds and taps: no modes section, the hold file says it all.
  panels.SetMode(2, ButtonModeEntry{});
  ShowButtonSet(0, panels, store);
  panels.SetMode(1, ButtonModeEntry{});
  StorePanels(panels, store);
  EXPECT_FALSE(store.CurrentShift().hasModes);
  // A shift-set panel emptied: its macro goes.
  ShowButtonSet(1, panels, store);
  panels.held[2] = ButtonAssignment{};
  ShowButtonSet(0, panels, store);
  EXPECT_EQ(store.ShiftMacros().present, 0);
}

}  // namespace
