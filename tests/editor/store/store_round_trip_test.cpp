// Inputs the fuzz targets turned up, kept as ordinary cases: what users copy between machines
// reads and writes back without losing entries, and remembered names never lead a profile outside
// the profile folders.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "editor/store/game_index.h"
#include "tests/editor/store/store_fixture.h"

namespace {

using StoreRoundTripTest = StoreTest;

// A NUL inside a line, a value with an '=' in it and a broken section header: the games and
// players that load are the ones that load again after a save.
TEST_F(StoreRoundTripTest, OddIndexKeepsEveryEntryItListed) {
  static const char kOdd[] =
      "[Games]\r\nRootTitle=All \0\0\0\0x=Doom\r\n0=Doom\r\n1=Quake\r\n2=Games\r\n3=Tetris\r\n"
      "Number=4=3\r\n[Tetri=\x1b\r\nNumber=0\r\n[Doom]\r\n0=M\xc9nn\r\n1=Bo=b\r\nNumber=2\r\n";
  fake.files[kIndex] = std::string(kOdd, sizeof kOdd - 1);
  ASSERT_TRUE(store.LoadGameIndex());
  const GameTable first = store.Table();
  EXPECT_EQ(CountGames(first), 3);
  EXPECT_STREQ(first.rows[0].game, "Doom");
  EXPECT_EQ(CountPlayers(first.rows[0]), 2);
  EXPECT_STREQ(first.rows[0].players[1], "Bo=b");
  ASSERT_TRUE(store.SaveGameIndex());
  ASSERT_TRUE(store.LoadGameIndex());
  for (int i = 0; i < kMaxGames; ++i) {
    EXPECT_STREQ(store.Table().rows[i].game, first.rows[i].game);
    for (int j = 0; j < kMaxPlayers; ++j) {
      EXPECT_STREQ(store.Table().rows[i].players[j], first.rows[i].players[j]);
    }
  }
  // The title loses its trailing blank: an INI value keeps no outer blanks.
  EXPECT_STREQ(first.rootTitle, "All ");
  EXPECT_STREQ(store.Table().rootTitle, "All");
}

TEST_F(StoreRoundTripTest, RememberedNamesStayInsideTheProfileFolders) {
  const struct {
    const char* game;
    const char* player;
    const char* path;  // empty: refused
  } cases[] = {
      {"..x", "Bob", "C:\\Zolvan\\profile\\..x\\Bob.vpr"},
      {"..", "Bob", ""},
      {"Quake", "CON", ""},
      {"Quake", "..\\..\\x", ""},
      {"Quake", "a/b", ""},
      {"..x", "", "C:\\Zolvan\\defaultprofile\\..x.vpr"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.game) + "/" + c.player);
    fake.SetRegistryString(kValueCurrentGame, c.game);
    fake.SetRegistryString(kValueCurrentPlayer, c.player);
    ASSERT_TRUE(store.LoadCurrentSelection());
    std::string path;
    EXPECT_EQ(store.ProfilePath(path), c.path[0] != '\0');
    EXPECT_EQ(path, c.path);
  }
}

}  // namespace
