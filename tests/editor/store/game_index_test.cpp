/*
 * Checks that the game index is read into the game table and written back without losing anything
 * the editor cannot show. A test typically puts index text into the fake platform's files, loads
 * it through the store, looks at the table, the kept entries and the messages, then saves and
 * compares the file byte for byte. Entries the table cannot take are kept with a reason and
 * written after the shown ones. The last tests turn on faults of the fake disk and check that the
 * previous index survives and no temporary file stays behind.
 */
#include "editor/store/game_index.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "editor/store/string_ids.h"
#include "tests/editor/store/store_fixture.h"

namespace {

using Keys = std::vector<std::string>;

class GameIndexTest : public StoreTest {
 protected:
  // Puts the text straight into the fake's files, past its locks and write limit, so the setup
  // works even while a test has faults switched on.
  void WriteIndex(const std::string& text) { fake.files[kIndex] = text; }
};

// Number tells how many entries keyed from 0 are read, and each game's players come from the
// section that carries the game's name.
TEST_F(GameIndexTest, ReadsGamesAndPlayersInIndexOrder) {
  WriteIndex(
      "[Games]\r\nRootTitle=My games\r\n0=Doom\r\n1=Quake\r\nNumber=2\r\n"
      "[Doom]\r\n0=Ann\r\n1=Bob\r\nNumber=2\r\n[Quake]\r\n0=Cy\r\nNumber=1\r\n");
  ASSERT_TRUE(store.LoadGameIndex());
  const GameTable& t = store.Table();
  EXPECT_STREQ(t.rootTitle, "My games");
  EXPECT_STREQ(t.rows[0].game, "Doom");
  EXPECT_STREQ(t.rows[0].players[1], "Bob");
  EXPECT_EQ(CountPlayers(t.rows[0]), 2);
  EXPECT_STREQ(t.rows[1].players[0], "Cy");
  EXPECT_EQ(CountGames(t), 2);
  EXPECT_TRUE(fake.messages.empty());
}

// Without Number the list counts as empty even though an entry 0 is there, for games and players
// alike. The second load also shows that a load replaces the table left by the one before.
TEST_F(GameIndexTest, MissingNumbersGiveEmptyLists) {
  WriteIndex("[Games]\r\nRootTitle=R\r\n0=Doom\r\n");
  ASSERT_TRUE(store.LoadGameIndex());
  EXPECT_EQ(CountGames(store.Table()), 0);
  EXPECT_STREQ(store.Table().rootTitle, "R");

  WriteIndex("[Games]\r\n0=Doom\r\nNumber=1\r\n[Doom]\r\n0=Ann\r\n");
  ASSERT_TRUE(store.LoadGameIndex());
  EXPECT_EQ(CountGames(store.Table()), 1);
  EXPECT_EQ(CountPlayers(store.Table().rows[0]), 0);
}

TEST_F(GameIndexTest, MissingIndexIsReportedAndNotCreated) {
  EXPECT_FALSE(store.LoadGameIndex());
  ASSERT_EQ(fake.messages.size(), 1u);
  EXPECT_EQ(fake.messages[0].text, "Cann't open C:\\Zolvan\\ProfileIndex.dat !");
  EXPECT_EQ(fake.messages[0].caption, "Error");
  EXPECT_EQ(fake.messages[0].icon, MessageIcon::kError);
  // Checks the whole file map, so a load that created even an empty index would fail here.
  EXPECT_TRUE(fake.files.empty());
}

TEST_F(GameIndexTest, LongNamesAreCutTo29Characters) {
  const std::string name35(35, 'n');
  // The section carries the full 35-character name, so finding its player shows that the section
  // is looked up by the uncut name and only the stored copy is shortened.
  WriteIndex("[Games]\r\nRootTitle=" + name35 + "\r\n0=" + name35 + "\r\nNumber=1\r\n[" + name35 +
             "]\r\n0=" + name35 + "\r\nNumber=1\r\n");
  ASSERT_TRUE(store.LoadGameIndex());
  const std::string cut(29, 'n');
  EXPECT_EQ(store.Table().rootTitle, cut);
  EXPECT_EQ(store.Table().rows[0].game, cut);
  EXPECT_EQ(store.Table().rows[0].players[0], cut);
}

// Long names that differ only past the cut show one game; the others keep their own sections,
// and one listed twice (one section), or the cut name itself (the shown game saves under it), is
// kept without one.
TEST_F(GameIndexTest, LongNamesThatCutToOneNameShowOneGame) {
  const std::string cut(29, 'n');
  const std::string a = cut + "Aaaa";
  const std::string b = cut + "Bbbb";
  // The first name is shown as 29 letters, and the other three entries then collide with it. Only
  // the second has a section that is neither in use already nor needed for the shown game.
  const std::string text = "[Games]\r\nRootTitle=R\r\n0=" + a + "\r\n1=" + b + "\r\n2=" + a +
                           "\r\n3=" + cut + "\r\nNumber=4\r\n[" + a +
                           "]\r\n0=Ann\r\nNumber=1\r\n[" + b + "]\r\n0=Bob\r\nNumber=1\r\n[" + cut +
                           "]\r\n0=Cy\r\nNumber=1\r\n";
  WriteIndex(text);
  ASSERT_TRUE(store.LoadGameIndex());
  EXPECT_EQ(CountGames(store.Table()), 1);
  EXPECT_EQ(store.Table().rows[0].game, cut);
  EXPECT_STREQ(store.Table().rows[0].players[0], "Ann");
  std::vector<std::pair<std::string, bool>> kept;
  for (const KeptIndexEntries::Game& game : store.KeptEntries().games) {
    kept.emplace_back(game.name, game.ownSection);
  }
  const std::vector<std::pair<std::string, bool>> expected = {{b, true}, {a, false}, {cut, false}};
  EXPECT_EQ(kept, expected);
  // All the collisions share one reason, whether the full names are equal or only their first 29
  // characters.
  for (const KeptIndexEntries::Note& note : store.KeptEntries().notes) {
    EXPECT_EQ(note.why, KeptReason::kSameGame) << note.entry;
  }

  // Saved and read again: the same game shown, Bob's list still under his game's own name.
  ASSERT_TRUE(store.SaveGameIndex());
  EXPECT_NE(fake.files[kIndex].find("[" + b + "]\r\n0=Bob\r\nNumber=1\r\n"), std::string::npos);
  ASSERT_TRUE(store.LoadGameIndex());
  EXPECT_EQ(CountGames(store.Table()), 1);
  EXPECT_STREQ(store.Table().rows[0].players[0], "Ann");
  // The shown game is now listed under its cut name, yet the same three entries are kept again, so
  // repeated saves do not lose or multiply them.
  EXPECT_EQ(store.KeptEntries().games.size(), 3u);
}

TEST_F(GameIndexTest, OversizedListsAreShownUpToTheLimitsAndSavedWhole) {
  std::string text = "[Games]\r\nRootTitle=R\r\n";
  for (int i = 0; i < 25; ++i) {
    text += std::to_string(i) + "=g" + std::to_string(i) + "\r\n";
  }
  text += "Number=25\r\n[g0]\r\n";
  for (int j = 0; j < 18; ++j) {
    text += std::to_string(j) + "=p" + std::to_string(j) + "\r\n";
  }
  text += "Number=18\r\n";
  // A shown game without players is saved with a section holding Number=0, so the input needs
  // those sections for the byte comparison at the end to hold.
  for (int i = 1; i < 25; ++i) {
    text += "[g" + std::to_string(i) + "]\r\nNumber=0\r\n";
  }
  WriteIndex(text);
  // The fake returns an empty string for a text that is not set, so these must be in place before
  // the load builds its message.
  fake.texts[kTextKeptEntries] = "Not shown:";
  fake.texts[kTextKeptTooManyGames] = "over 20 games";
  fake.texts[kTextKeptTooManyPlayers] = "over 15 players";
  ASSERT_TRUE(store.LoadGameIndex());
  EXPECT_EQ(CountGames(store.Table()), kMaxGames);
  EXPECT_STREQ(store.Table().rows[kMaxGames - 1].game, "g19");
  EXPECT_EQ(CountPlayers(store.Table().rows[0]), kMaxPlayers);
  EXPECT_STREQ(store.Table().rows[0].players[kMaxPlayers - 1], "p14");
  EXPECT_EQ(fake.files[kIndex], text);  // reading changes nothing
  // Told once, in the language's texts, with each entry not shown: 5 games and 3 players.
  ASSERT_EQ(fake.messages.size(), 1u);
  // The players of g0 come before the games because its section is read when g0 is taken, ahead of
  // g20 to g24.
  EXPECT_EQ(fake.messages[0].text,
            "Not shown:\n\"g0\\p15\": over 15 players\n\"g0\\p16\": over 15 players\n"
            "\"g0\\p17\": over 15 players\n\"g20\": over 20 games\n\"g21\": over 20 games\n"
            "\"g22\": over 20 games\n\"g23\": over 20 games\n\"g24\": over 20 games");
  EXPECT_EQ(store.KeptEntries().notes.size(), 8u);

  ASSERT_TRUE(store.SaveGameIndex());
  // Kept entries are written after the shown ones. Here they already stood last, so even the
  // numbering comes out the same.
  EXPECT_EQ(fake.files[kIndex], text);  // nothing the editor did not delete is dropped
}

TEST_F(GameIndexTest, EntriesNotShownAreKeptAsReadWhenSaved) {
  // Of the six games only Doom and Quake can be shown. "Games" would clash with the index's own
  // [Games] section, and "DOOM" equals "Doom" once case is ignored; in the same way "ann" repeats
  // "Ann" among the players.
  WriteIndex(
      "[Games]\r\n0=..\\..\\Windows\r\n1=Games\r\n2=Doom\r\n3=\r\n4=DOOM\r\n5=Quake\r\nNumber=6\r\n"
      "[..\\..\\Windows]\r\n0=x\r\nNumber=1\r\n"
      "[Doom]\r\n0=CON\r\n1=Ann\r\n2=ann\r\n3=a/b\r\n4=Bob\r\nNumber=5\r\n");
  ASSERT_TRUE(store.LoadGameIndex());
  const GameTable& t = store.Table();
  EXPECT_EQ(CountGames(t), 2);
  EXPECT_STREQ(t.rows[0].game, "Doom");
  EXPECT_STREQ(t.rows[1].game, "Quake");
  EXPECT_EQ(CountPlayers(t.rows[0]), 2);
  EXPECT_STREQ(t.rows[0].players[0], "Ann");
  EXPECT_STREQ(t.rows[0].players[1], "Bob");
  ASSERT_EQ(fake.messages.size(), 1u);
  // Each with its reason.
  std::vector<std::pair<std::string, int>> notes;
  // Turning each note into its entry and text id lets a single comparison check the names, the
  // reasons and their order.
  for (const KeptIndexEntries::Note& note : store.KeptEntries().notes) {
    notes.emplace_back(note.entry, KeptReasonText(note.why));
  }
  // In the order read: the players of a game right after the game.
  const std::vector<std::pair<std::string, int>> expected = {
      {"\"..\\..\\Windows\"", kTextKeptNotAFileName},
      {"\"Games\"", kTextKeptReservedName},
      {"\"Doom\\CON\"", kTextKeptNotAFileName},
      {"\"Doom\\ann\"", kTextKeptSamePlayer},
      {"\"Doom\\a/b\"", kTextKeptNotAFileName},
      {"\"\"", kTextKeptEmptyName},
      {"\"DOOM\"", kTextKeptSameGame}};
  EXPECT_EQ(notes, expected);
  ASSERT_TRUE(DeleteGame(store.Table(), "Quake"));  // what the editor deletes does go

  ASSERT_TRUE(store.SaveGameIndex());
  // The entries are renumbered with the shown ones first: one game left plus four kept gives
  // Number=5, and in Doom two players plus three kept gives 5 again. RootTitle is written even
  // though the index that was read had none.
  EXPECT_EQ(fake.files[kIndex],
            "[Games]\r\nRootTitle=\r\n0=Doom\r\n1=..\\..\\Windows\r\n2=Games\r\n3=\r\n4=DOOM\r\n"
            "Number=5\r\n"
            "[Doom]\r\n0=Ann\r\n1=Bob\r\n2=CON\r\n3=ann\r\n4=a/b\r\nNumber=5\r\n"
            "[..\\..\\Windows]\r\n0=x\r\nNumber=1\r\n");
  // Read again, the same entries are shown and the same are kept.
  fake.messages.clear();
  // The numbering has changed since the first load, but the same seven entries are turned down
  // again, so keeping them is stable from one round to the next.
  ASSERT_TRUE(store.LoadGameIndex());
  EXPECT_EQ(CountGames(store.Table()), 1);
  EXPECT_EQ(CountPlayers(store.Table().rows[0]), 2);
  EXPECT_EQ(store.KeptEntries().notes.size(), 7u);
}

TEST_F(GameIndexTest, SaveWritesKeysInIndexOrder) {
  GameTable& t = store.Table();
  std::strcpy(t.rootTitle, "Root");
  for (const char* game : {"A", "B", "C"}) {
    ASSERT_EQ(InsertGame(t, game), TableResult::kDone);
  }
  for (const char* player : {"a1", "a2"}) {
    ASSERT_EQ(InsertPlayer(t, "A", player), TableResult::kDone);
  }
  ASSERT_EQ(InsertPlayer(t, "C", "c1"), TableResult::kDone);
  // Deleting the first game moves B and C up, so they are saved as 0 and 1 with no gap.
  ASSERT_TRUE(DeleteGame(t, "A"));
  // This old index is never loaded, so nothing in it counts as a kept entry. Its [A] section must
  // be gone after the save rather than merged into the new index.
  WriteIndex("[Games]\r\nRootTitle=old\r\n0=A\r\nNumber=1\r\n[A]\r\n0=a1\r\nNumber=1\r\n");

  ASSERT_TRUE(store.SaveGameIndex());
  EXPECT_EQ(fake.IniSections(kIndex), (Keys{"Games", "B", "C"}));
  EXPECT_EQ(fake.IniKeys(kIndex, "Games"), (Keys{"RootTitle", "0", "1", "Number"}));
  EXPECT_EQ(fake.IniKeys(kIndex, "B"), (Keys{"Number"}));
  EXPECT_EQ(fake.IniKeys(kIndex, "C"), (Keys{"0", "Number"}));
  EXPECT_EQ(fake.files[kIndex],
            "[Games]\r\nRootTitle=Root\r\n0=B\r\n1=C\r\nNumber=2\r\n"
            "[B]\r\nNumber=0\r\n[C]\r\n0=c1\r\nNumber=1\r\n");
  EXPECT_EQ(fake.files.size(), 1u);  // no temporary file left behind

  const GameTable saved = t;
  ASSERT_TRUE(store.LoadGameIndex());
  // Comparing the raw bytes also covers unused rows and the space after each terminator, so
  // loading has to clear whatever it does not fill.
  EXPECT_EQ(std::memcmp(&store.Table(), &saved, sizeof saved), 0);
}

// An index as the editor has always written it, without programs or remembered players.
constexpr char kIndexBefore[] =
    "[Games]\r\nRootTitle=Games\r\n0=Doom\r\n1=Quake\r\nNumber=2\r\n"
    "[Doom]\r\n0=Ann\r\n1=Bob\r\nNumber=2\r\n[Quake]\r\n0=Cid\r\nNumber=1\r\n";

TEST_F(GameIndexTest, IndexWithoutProgramsIsWrittenBackByteForByte) {
  WriteIndex(kIndexBefore);
  ASSERT_TRUE(store.LoadGameIndex());
  // The settings are a separate array with the same order as the rows: settings[0] belongs to the
  // game in rows[0].
  for (const GameSettings& settings : store.Table().settings) {
    EXPECT_STREQ(settings.program, "");
    EXPECT_STREQ(settings.player, "");
  }
  ASSERT_TRUE(store.SaveGameIndex());
  // An empty program or player must add no key, or an index without them would change just by
  // being saved.
  EXPECT_EQ(fake.files[kIndex], kIndexBefore);
}

// Program and Player of shown games and of games kept unshown go round as read, each after its
// section's Number; a game's follow it when games move.
TEST_F(GameIndexTest, ProgramsAndPlayersGoRoundWithTheirGames) {
  const std::string text =
      "[Games]\r\nRootTitle=Games\r\n0=Doom\r\n1=Quake\r\n2=Games\r\n3=a/b\r\nNumber=4\r\n"
      "[Doom]\r\n0=Ann\r\n1=Bob\r\nNumber=2\r\nProgram=doom.exe\r\nPlayer=Bob\r\n"
      "[Quake]\r\n0=Cid\r\nNumber=1\r\nPlayer=Someone Else\r\n"
      "[a/b]\r\nNumber=0\r\nProgram=ab.exe\r\nPlayer=x\r\nKeyTiming=30\r\n";
  WriteIndex(text);
  ASSERT_TRUE(store.LoadGameIndex());
  const GameTable& t = store.Table();
  EXPECT_STREQ(t.settings[0].program, "doom.exe");
  EXPECT_STREQ(t.settings[0].player, "Bob");
  EXPECT_STREQ(t.settings[1].program, "");
  EXPECT_STREQ(t.settings[1].player, "Someone Else");  // kept as read, though no player of Quake
  // The program is found whatever its case, and the result is the game's row, with -1 for none.
  EXPECT_EQ(FindGameByProgram(t, "DOOM.EXE"), 0);
  EXPECT_EQ(FindGameByProgram(t, "ab.exe"), -1);  // a game not shown names nothing
  ASSERT_TRUE(store.SaveGameIndex());
  EXPECT_EQ(fake.files[kIndex], text);

  // Quake moves from row 1 to row 0 here. If the settings did not move with the rows, it would
  // take over Doom's program and player.
  ASSERT_TRUE(DeleteGame(store.Table(), "Doom"));
  ASSERT_EQ(SetGameProgram(store.Table(), "Quake", "quake.exe"), TableResult::kDone);
  ASSERT_TRUE(store.SaveGameIndex());
  // Program comes out before Player although it was set later, so the order of the keys is fixed.
  // The section of the unshown a/b comes back unchanged, KeyTiming included.
  EXPECT_EQ(fake.files[kIndex],
            "[Games]\r\nRootTitle=Games\r\n0=Quake\r\n1=Games\r\n2=a/b\r\nNumber=3\r\n"
            "[Quake]\r\n0=Cid\r\nNumber=1\r\nProgram=quake.exe\r\nPlayer=Someone Else\r\n"
            "[a/b]\r\nNumber=0\r\nProgram=ab.exe\r\nPlayer=x\r\nKeyTiming=30\r\n");
}

// Each choice goes into the game's section as one key after the others and comes back; Standard
// is the key's absence. A value that names no choice plays as Standard and is written back as read.
TEST_F(GameIndexTest, KeyTimingGoesRoundAndAnUnknownValueIsNotTaken) {
  struct Case {
    const char* value;  // in the file; null: no key
    KeyTiming timing;
    std::uint32_t periodMs;
  };
  // The value is matched as text, not as a number: "060" is not taken for 60. The unknown values
  // all give the Standard period of 1 ms, against 7 for "60" and 13 for "30".
  const Case cases[] = {
      {nullptr, KeyTiming::kStandard, 1}, {"60", KeyTiming::kFrames60, 7},
      {"30", KeyTiming::kFrames30, 13},   {"Standard", KeyTiming::kStandard, 1},
      {"120", KeyTiming::kStandard, 1},   {"060", KeyTiming::kStandard, 1},
      {"fast", KeyTiming::kStandard, 1},  {"-1", KeyTiming::kStandard, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value != nullptr ? c.value : "(none)");
    const std::string key = c.value != nullptr ? std::string("KeyTiming=") + c.value + "\r\n" : "";
    const std::string text =
        "[Games]\r\nRootTitle=Games\r\n0=Doom\r\nNumber=1\r\n"
        "[Doom]\r\n0=Ann\r\nNumber=1\r\nProgram=doom.exe\r\n" +
        key;
    WriteIndex(text);
    ASSERT_TRUE(store.LoadGameIndex());
    EXPECT_EQ(GameKeyTiming(store.Table(), "DOOM"), c.timing);
    EXPECT_EQ(KeyTimingPeriodMs(GameKeyTiming(store.Table(), "Doom")), c.periodMs);
    ASSERT_TRUE(store.SaveGameIndex());
    EXPECT_EQ(fake.files[kIndex], text);
  }
  // Chosen in the editor: each choice written as its value, Standard takes the key away.
  for (const KeyTiming timing : kKeyTimings) {
    ASSERT_EQ(SetGameKeyTiming(store.Table(), "Doom", timing), TableResult::kDone);
    ASSERT_TRUE(store.SaveGameIndex());
    ASSERT_TRUE(store.LoadGameIndex());
    EXPECT_EQ(GameKeyTiming(store.Table(), "Doom"), timing);
    EXPECT_EQ(fake.files[kIndex].find("KeyTiming") != std::string::npos,
              timing != KeyTiming::kStandard);
  }
  // Setting the timing of an unlisted game reports the missing game, while asking for it quietly
  // gives Standard.
  EXPECT_EQ(SetGameKeyTiming(store.Table(), "Hexen", KeyTiming::kFrames30),
            TableResult::kNoSuchGame);
  EXPECT_EQ(GameKeyTiming(store.Table(), "Hexen"), KeyTiming::kStandard);
}

TEST_F(GameIndexTest, FailedSaveLeavesThePreviousIndex) {
  const std::string previous = "[Games]\r\nRootTitle=old\r\nNumber=0\r\n";
  ASSERT_EQ(InsertGame(store.Table(), "A"), TableResult::kDone);
  ASSERT_EQ(InsertPlayer(store.Table(), "A", "a1"), TableResult::kDone);
  // One game with one player makes five keys: RootTitle, 0 and Number, then 0 and Number for A.
  // Four writes therefore run out before the last key. The third case lifts the limit with -1, so
  // only the lock stands in the way.
  const struct {
    const char* label;
    int writesLeft;
    bool locked;
  } cases[] = {
      {"disk full at once", 0, false},
      {"disk full part-way", 4, false},
      {"index locked", -1, true},
  };
  for (const auto& c : cases) {
    WriteIndex(previous);
    fake.messages.clear();
    fake.writesLeft = c.writesLeft;
    fake.locked.clear();
    if (c.locked) {
      fake.locked.insert(kIndex);
    }
    EXPECT_FALSE(store.SaveGameIndex()) << c.label;
    // The fake empties a file before a failed write, so the old text can survive only if the new
    // index is built under another name.
    EXPECT_EQ(fake.files[kIndex], previous) << c.label;
    EXPECT_EQ(fake.files.size(), 1u) << c.label;
    ASSERT_EQ(fake.messages.size(), 1u) << c.label;
    EXPECT_EQ(fake.messages[0].text, "Cann't create C:\\Zolvan\\ProfileIndex.dat !") << c.label;
    EXPECT_EQ(fake.messages[0].caption, "Error") << c.label;
    EXPECT_EQ(fake.messages[0].icon, MessageIcon::kError) << c.label;
  }
}

// A standard user may change the index and create files under profile\ only: the index is built
// there and copied into place, with the same bytes as a one-step replace and nothing left behind.
TEST_F(GameIndexTest, UserWhoMayNotCreateBesideTheIndexSavesItInPlace) {
  const std::string previous = "[Games]\r\nRootTitle=old\r\nNumber=0\r\n";
  ASSERT_EQ(InsertGame(store.Table(), "A"), TableResult::kDone);
  ASSERT_EQ(InsertPlayer(store.Table(), "A", "a1"), TableResult::kDone);
  WriteIndex(previous);
  ASSERT_TRUE(store.SaveGameIndex());
  // The ordinary save, with the install folder still open to new files, gives the bytes the
  // in-place save must match.
  const std::string replaced = fake.files[kIndex];

  // With this folder gone no new file can be created beside the index and no file moved onto it,
  // but the existing index can still be rewritten unless it is locked.
  fake.folders.erase(kInstall);
  const struct {
    const char* label;
    bool indexLocked;
    bool saved;
  } cases[] = {{"index may be changed", false, true}, {"index locked", true, false}};
  for (const auto& c : cases) {
    WriteIndex(previous);
    fake.messages.clear();
    fake.locked.clear();
    if (c.indexLocked) {
      fake.locked.insert(kIndex);
    }
    EXPECT_EQ(store.SaveGameIndex(), c.saved) << c.label;
    EXPECT_EQ(fake.files[kIndex], c.saved ? replaced : previous) << c.label;
    EXPECT_EQ(fake.files.size(), 1u) << c.label;  // no temporary file left
    EXPECT_EQ(fake.messages.size(), c.saved ? 0u : 1u) << c.label;
  }
}

}  // namespace
