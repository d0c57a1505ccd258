/*
 * Checks which hint a session at rest shows and how its placeholders are filled. ChooseRestText
 * weighs the game table, the remembered game, the note of the last save and whether anything
 * changed since, and answers with a text number plus names. FillRestText then puts those names
 * into the wording for that number. Table builds the game lists that the cases choose from.
 */
#include "editor/session/rest_text.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

GameTable Table(const std::vector<std::pair<const char*, std::vector<const char*>>>& games) {
  GameTable table{};
  for (const auto& [game, players] : games) {
    // The game goes in even when its player list is empty, which is how a case gets a listed game
    // without players.
    InsertGame(table, game);
    for (const char* player : players) {
      InsertPlayer(table, game, player);
    }
  }
  return table;
}

TEST(RestText, NextStepForANewcomerElseWelcome) {
  // The cases below hold references to these tables, so the tables must be named locals that
  // outlive the array.
  const GameTable empty = Table({});
  const GameTable noPlayers = Table({{"Doom", {}}, {"Quake", {}}});
  const GameTable someWithout = Table({{"Doom", {"Ann"}}, {"Quake", {}}});
  const struct {
    const char* label;
    const GameTable& table;
    const char* game;
    int baseId;
  } cases[] = {
      {"no game, the root", empty, "", kTextAddFirstGame},
      {"games without players, the root", noPlayers, "", kTextAddFirstPlayer},
      {"a game without players", noPlayers, "Quake", kTextAddFirstPlayer},
      {"a game without players, another has some", someWithout, "quake", kTextAddFirstPlayer},
      {"a game with players", someWithout, "Doom", kTextRestWelcome},
      {"the root, a game has players", someWithout, "", kTextRestWelcome},
      {"a remembered game no longer listed", someWithout, "Hexen", kTextRestWelcome},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The empty note stands for no save, so the selection alone decides although nothing is marked
    // as changed.
    const RestText text = ChooseRestText(c.table, c.game, SavedNote{}, false);
    EXPECT_EQ(text.baseId, c.baseId);
  }
}

TEST(RestText, AfterSaveWhatTheButtonsPlayUntilTheNextChange) {
  const GameTable table = Table({{"Doom", {"Ann"}}, {"Quake", {}}});
  const struct {
    SavedNote note;
    bool changed;
    int baseId;
  } cases[] = {
      {{true, "Doom", "Ann"}, false, kTextSavedPlayer},
      {{true, "Quake", ""}, false, kTextSavedGame},
      {{true, "", ""}, false, kTextSavedNoGame},
      // Anything changed since (an edit, another selection): the line of the selection again.
      {{true, "Doom", "Ann"}, true, kTextRestWelcome},
      {{true, "Quake", ""}, true, kTextAddFirstPlayer},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note.game + "/" + c.note.player + (c.changed ? " changed" : ""));
    // The note's own game is passed as the selected one, so the unchanged and changed rows for
    // Doom differ only in the flag.
    const RestText text = ChooseRestText(table, c.note.game.c_str(), c.note, c.changed);
    EXPECT_EQ(text.baseId, c.baseId);
    if (c.baseId == kTextSavedPlayer) {
      EXPECT_EQ(FillRestText("Saved: %1, %2 !", text), "Saved: Doom, Ann !");
    }
  }
}

TEST(RestText, FillsBothNamesInAnyOrderAndLeavesOtherPercentSigns) {
  RestText text;
  text.game = "50% Off";
  text.player = "Ann";
  EXPECT_EQ(FillRestText("%2 (%1) 100%", text), "Ann (50% Off) 100%");
  // A percent sign that ends the text has no digit after it and must come out as it is.
  EXPECT_EQ(FillRestText("%", text), "%");
}

}  // namespace
