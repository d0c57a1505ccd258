/*
 * Exercises the name rules and the fixed-size table of games and their players, with no files or
 * registry involved. Tables are either filled directly through the helper below or grown with
 * InsertGame and InsertPlayer, then changed and inspected field by field. Used rows are packed
 * from the front and the first free row ends the list, so deletions must close gaps. Row i and
 * settings entry i describe the same game and have to move together. Refused changes are checked
 * by comparing the whole table byte for byte.
 */
#include "common/profiles/game_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/profiles/name_rules.h"

namespace {

// Each inner list is a game name followed by its players. Rows are written directly, without the
// checks of InsertGame and InsertPlayer, so callers must stay within the table's limits; the
// settings remain zero.
GameTable Table(const std::vector<std::vector<std::string>>& games) {
  GameTable t{};
  for (std::size_t i = 0; i < games.size(); ++i) {
    SetNameField(t.rows[i].game, games[i][0].c_str());
    for (std::size_t j = 1; j < games[i].size(); ++j) {
      // Entry 0 is the game, so player j of the list goes into slot j - 1.
      SetNameField(t.rows[i].players[j - 1], games[i][j].c_str());
    }
  }
  return t;
}

// Comparing bytes instead of strings also catches old text left behind a terminator.
bool RowIsZero(const GameRow& row) {
  const GameRow zero{};
  return std::memcmp(&row, &zero, sizeof row) == 0;
}

TEST(NameRules, VerdictPerName) {
  // The limit is 29 characters: this name passes and the same name with one more is too long.
  const std::string longest(29, 'x');
  const struct {
    std::string name;
    // The two verdicts differ only for "Games" in any letter case, which is reserved as a game
    // name but usable for a player.
    NameVerdict player;
    NameVerdict game;
  } cases[] = {
      {"Doom II", NameVerdict::kUsable, NameVerdict::kUsable},
      {"a..b", NameVerdict::kUsable, NameVerdict::kUsable},
      {"COM0", NameVerdict::kUsable, NameVerdict::kUsable},
      {"Console", NameVerdict::kUsable, NameVerdict::kUsable},
      {longest, NameVerdict::kUsable, NameVerdict::kUsable},
      {longest + "x", NameVerdict::kTooLong, NameVerdict::kTooLong},
      {"", NameVerdict::kEmpty, NameVerdict::kEmpty},
      {"Games", NameVerdict::kUsable, NameVerdict::kReserved},
      {"gAMES", NameVerdict::kUsable, NameVerdict::kReserved},
      {"..", NameVerdict::kUnsafe, NameVerdict::kUnsafe},
      {".", NameVerdict::kUnsafe, NameVerdict::kUnsafe},
      {"name.", NameVerdict::kUnsafe, NameVerdict::kUnsafe},
      {"name ", NameVerdict::kUnsafe, NameVerdict::kUnsafe},
      {" name", NameVerdict::kUnsafe, NameVerdict::kUnsafe},
      {"..\\up", NameVerdict::kUnsafe, NameVerdict::kUnsafe},
      {"a/b", NameVerdict::kUnsafe, NameVerdict::kUnsafe},
      {"C:x", NameVerdict::kUnsafe, NameVerdict::kUnsafe},
      {"a*", NameVerdict::kUnsafe, NameVerdict::kUnsafe},
      {"a?", NameVerdict::kUnsafe, NameVerdict::kUnsafe},
      {"a\"b", NameVerdict::kUnsafe, NameVerdict::kUnsafe},
      {"a<b>", NameVerdict::kUnsafe, NameVerdict::kUnsafe},
      {"a|b", NameVerdict::kUnsafe, NameVerdict::kUnsafe},
      {"tab\there", NameVerdict::kUnsafe, NameVerdict::kUnsafe},
      {"CON", NameVerdict::kUnsafe, NameVerdict::kUnsafe},
      {"nul.txt", NameVerdict::kUnsafe, NameVerdict::kUnsafe},
      {"Lpt9", NameVerdict::kUnsafe, NameVerdict::kUnsafe},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CheckPlayerName(c.name.c_str()), c.player) << '"' << c.name << '"';
    EXPECT_EQ(CheckGameName(c.name.c_str()), c.game) << '"' << c.name << '"';
  }
}

TEST(GameTable, LookupStopsAtTheFirstFreeRow) {
  GameTable t = Table({{"Doom", "Ann", "Bob"}, {"Quake"}});
  std::strcpy(t.rows[3].game, "Hidden");  // beyond the free row 2: not in the list
  EXPECT_TRUE(HasGame(t, "Quake"));
  EXPECT_FALSE(HasGame(t, "Hidden"));
  EXPECT_TRUE(HasPlayer(t, "Doom", "Bob"));
  // Players belong to one game: Bob is listed under Doom, so asking for him under Quake finds
  // nothing.
  EXPECT_FALSE(HasPlayer(t, "Quake", "Bob"));
  EXPECT_FALSE(HasPlayer(t, "Nope", "Ann"));
}

TEST(GameTable, DeletingTheFirstOfThreeGamesMovesTheOthersUp) {
  // B is given no program on purpose. After A goes, settings entry 0 must be empty and "c.exe"
  // must have moved from entry 2 to entry 1; settings that stayed behind would leave "a.exe" in
  // entry 0.
  GameTable t = Table({{"A", "a1"}, {"B", "b1", "b2"}, {"C"}});
  ASSERT_EQ(SetGameProgram(t, "A", "a.exe"), TableResult::kDone);
  ASSERT_EQ(SetGameProgram(t, "C", "c.exe"), TableResult::kDone);
  ASSERT_TRUE(DeleteGame(t, "A"));
  EXPECT_STREQ(t.rows[0].game, "B");
  EXPECT_STREQ(t.rows[0].players[1], "b2");
  EXPECT_STREQ(t.rows[1].game, "C");
  // Three games became two, so the row that C left must be cleared, or C would be listed twice.
  EXPECT_TRUE(RowIsZero(t.rows[2]));
  EXPECT_TRUE(RowIsZero(t.rows[kMaxGames - 1]));
  // The settings move with their games.
  EXPECT_STREQ(t.settings[0].program, "");
  EXPECT_STREQ(t.settings[1].program, "c.exe");
  EXPECT_STREQ(t.settings[kMaxGames - 1].program, "");
  EXPECT_FALSE(DeleteGame(t, "A"));
}

TEST(GameTable, ProgramsAndRememberedPlayers) {
  GameTable t = Table({{"Doom", "Ann", "Bob"}, {"Quake", "Cid"}, {"Hexen"}});
  ASSERT_EQ(SetGameProgram(t, "doom", "Doom2.exe"), TableResult::kDone);
  ASSERT_EQ(SetGameProgram(t, "Quake", "quake.exe"), TableResult::kDone);
  // Taken before the array below, whose initializers make the refused calls. By the time the loop
  // runs, all of them have had their chance to alter the table.
  const GameTable before = t;
  const struct {
    const char* label;
    TableResult got;
  } refused[] = {
      {"program with a folder", SetGameProgram(t, "Hexen", "C:\\hexen.exe")},
      {"program of a missing game", SetGameProgram(t, "Heretic", "h.exe")},
      {"program of 256 characters", SetGameProgram(t, "Hexen", std::string(256, 'h').c_str())},
      {"player not listed", SetGamePlayer(t, "Doom", "Cid")},
      {"player of a missing game", SetGamePlayer(t, "Heretic", "Ann")},
  };
  for (const auto& r : refused) {
    EXPECT_NE(r.got, TableResult::kDone) << r.label;
  }
  // Covers rows and settings together, so a refusal that first cleared or partly copied a field
  // fails here.
  EXPECT_EQ(std::memcmp(&t, &before, sizeof t), 0);

  // Found whatever the letter case; the first game in table order wins; empty names nothing.
  EXPECT_EQ(FindGameByProgram(t, "DOOM2.EXE"), 0);
  EXPECT_EQ(FindGameByProgram(t, "quake.exe"), 1);
  EXPECT_EQ(FindGameByProgram(t, "hexen.exe"), -1);
  EXPECT_EQ(FindGameByProgram(t, ""), -1);
  // Quake in row 1 and Hexen in row 2 now name the same program, differing only in case. The
  // search must still give 1, the lower row.
  ASSERT_EQ(SetGameProgram(t, "Hexen", "QUAKE.exe"), TableResult::kDone);
  EXPECT_EQ(FindGameByProgram(t, "quake.exe"), 1);

  // The listed spelling is remembered; deleting another player keeps it, deleting it clears it.
  ASSERT_EQ(SetGamePlayer(t, "Doom", "bob"), TableResult::kDone);
  // The call passed "bob", but the spelling from the player list is what gets stored.
  EXPECT_STREQ(t.settings[0].player, "Bob");
  ASSERT_TRUE(DeletePlayer(t, "Doom", "Ann"));
  EXPECT_STREQ(t.settings[0].player, "Bob");
  ASSERT_TRUE(DeletePlayer(t, "Doom", "BOB"));
  EXPECT_STREQ(t.settings[0].player, "");
  // Empty clears.
  ASSERT_EQ(SetGameProgram(t, "Doom", ""), TableResult::kDone);
  // Clearing the program also takes the game out of the search, so the old name now finds nothing.
  EXPECT_EQ(FindGameByProgram(t, "doom2.exe"), -1);
}

TEST(GameTable, DeletingTheMiddleOfThreePlayersKeepsTheOrder) {
  GameTable t = Table({{"G", "p1", "p2", "p3"}});
  ASSERT_TRUE(DeletePlayer(t, "G", "p2"));
  EXPECT_STREQ(t.rows[0].players[0], "p1");
  EXPECT_STREQ(t.rows[0].players[1], "p3");
  // p3 moved from slot 2 to slot 1, so slot 2 must be emptied or p3 would appear twice.
  EXPECT_EQ(t.rows[0].players[2][0], '\0');
  EXPECT_FALSE(DeletePlayer(t, "G", "p2"));
}

TEST(GameTable, DeletingTheLastOfFifteenPlayersEmptiesTheLastSlot) {
  GameTable t{};
  ASSERT_EQ(InsertGame(t, "G"), TableResult::kDone);
  // Fills every slot, p0 to p14. After p0 is deleted, p14 moves from slot 14 to 13, and slot 14
  // has no following slot to copy from, so it must be cleared separately.
  for (int j = 0; j < kMaxPlayers; ++j) {
    ASSERT_EQ(InsertPlayer(t, "G", ("p" + std::to_string(j)).c_str()), TableResult::kDone);
  }
  ASSERT_TRUE(DeletePlayer(t, "G", "p0"));
  EXPECT_STREQ(t.rows[0].players[0], "p1");
  EXPECT_STREQ(t.rows[0].players[kMaxPlayers - 2], "p14");
  EXPECT_EQ(t.rows[0].players[kMaxPlayers - 1][0], '\0');
}

TEST(GameTable, InsertGameClearsTheRowItTakes) {
  GameTable t = Table({{"A"}});
  // Row 1 is free because its game name is empty, whatever else it holds. Without clearing, the
  // new game B would inherit this player and the program set below.
  std::strcpy(t.rows[1].players[0], "stale");
  std::strcpy(t.settings[1].program, "stale.exe");
  ASSERT_EQ(InsertGame(t, "B"), TableResult::kDone);
  EXPECT_STREQ(t.rows[1].game, "B");
  EXPECT_EQ(CountPlayers(t.rows[1]), 0);
  EXPECT_STREQ(t.settings[1].program, "");
}

TEST(GameTable, InsertsAreRefusedWithoutTouchingTheTable) {
  GameTable full{};
  for (int i = 0; i < kMaxGames; ++i) {
    ASSERT_EQ(InsertGame(full, ("g" + std::to_string(i)).c_str()), TableResult::kDone);
  }
  // Only g0 is filled with players. g1 stays empty, so the refusals under it below come from the
  // name and not from lack of room.
  for (int j = 0; j < kMaxPlayers; ++j) {
    ASSERT_EQ(InsertPlayer(full, "g0", ("p" + std::to_string(j)).c_str()), TableResult::kDone);
  }
  const struct {
    const char* label;
    const char* game;
    const char* player;  // null: insert the game
    // Name and duplicate checks come before the check for room: with every row taken, "G5" still
    // gives kDuplicate and "games" gives kReservedName, not kFull.
    TableResult expected;
  } cases[] = {
      {"21st game", "new", nullptr, TableResult::kFull},
      {"16th player", "g0", "new", TableResult::kFull},
      {"same game, other case", "G5", nullptr, TableResult::kDuplicate},
      {"same player, other case", "g0", "P3", TableResult::kDuplicate},
      {"player of a missing game", "none", "p", TableResult::kNoSuchGame},
      {"game Games", "games", nullptr, TableResult::kReservedName},
      {"game leaving its folder", "..\\x", nullptr, TableResult::kInvalidName},
      {"player leaving its folder", "g1", "..", TableResult::kInvalidName},
      {"empty player", "g1", "", TableResult::kInvalidName},
  };
  for (const auto& c : cases) {
    // Each case gets a fresh copy, so one that wrongly changes the table cannot affect the next.
    GameTable t = full;
    const TableResult got = c.player ? InsertPlayer(t, c.game, c.player) : InsertGame(t, c.game);
    EXPECT_EQ(got, c.expected) << c.label;
    EXPECT_EQ(std::memcmp(&t, &full, sizeof t), 0) << c.label;
  }
}

// A name that differs only in case is the listed entry everywhere: found, inserted under, deleted.
TEST(GameTable, CaseVariantsMeanTheListedEntry) {
  GameTable t = Table({{"Doom", "Ann"}, {"Quake"}});
  EXPECT_TRUE(HasGame(t, "DOOM"));
  EXPECT_TRUE(HasPlayer(t, "doom", "aNN"));
  EXPECT_EQ(FindGameRow(t, "quake"), 1);
  EXPECT_STREQ(ListedGame(t, "dooM"), "Doom");  // the listed spelling, as folders are named
  EXPECT_STREQ(ListedPlayer(t, "DOOM", "ann"), "Ann");
  // Ann is listed, but under Doom; the lookup gives null instead of searching other games.
  EXPECT_EQ(ListedPlayer(t, "Quake", "Ann"), nullptr);
  EXPECT_EQ(ListedGame(t, "Hexen"), nullptr);
  EXPECT_EQ(InsertPlayer(t, "doom", "ANN"), TableResult::kDuplicate);
  ASSERT_EQ(InsertPlayer(t, "dOOm", "Bob"), TableResult::kDone);
  EXPECT_STREQ(t.rows[0].players[1], "Bob");  // under the listed game, not a new row
  EXPECT_EQ(CountGames(t), 2);
  EXPECT_TRUE(DeletePlayer(t, "DOOM", "ann"));
  // Bob was in slot 1 and moved up when Ann was deleted through a differently cased name.
  EXPECT_STREQ(t.rows[0].players[0], "Bob");
  EXPECT_TRUE(DeleteGame(t, "QUAKE"));
  EXPECT_EQ(CountGames(t), 1);
  EXPECT_FALSE(HasGame(t, "Quake"));
}

}  // namespace
