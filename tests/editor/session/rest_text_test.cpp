#include "editor/session/rest_text.h"

#include <gtest/gtest.h>

#include "tests/editor/session/fake_panels.h"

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
  const GameTable empty = Table({});
  const GameTable noPlayers = Table({{"Doom", {}}, {"Quake", {}}});
  const GameTable someWithout = Table({{"Doom", {"Ann"}}, {"Quake", {}}});
  const struct {
    const char* label;
    const GameTable& table;
    const char* game;
    int baseId;
    bool player = false;  // a player of the game selected
    bool keys = false;    // and a panel of it has keys
  } cases[] = {
      {"no game, the root", empty, "", kTextAddFirstGame},
      {"games without players, the root", noPlayers, "", kTextAddFirstPlayer},
      {"a game without players", noPlayers, "Quake", kTextAddFirstPlayer},
      {"a game without players, another has some", someWithout, "quake", kTextAddFirstPlayer},
      {"a game with players", someWithout, "Doom", kTextRestWelcome},
      {"the root, a game has players", someWithout, "", kTextRestWelcome},
      {"a remembered game no longer listed", someWithout, "Hexen", kTextRestWelcome},
      {"a player without keys: record on a panel", someWithout, "Doom", kTextRecordOnAPanel, true},
      {"a player with keys", someWithout, "Doom", kTextRestWelcome, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const SavedNote none;
    const RestText text =
        ChooseRestText({c.table, c.game, c.player, c.keys, false, none, RestNote::kNone});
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
    const RestText text = ChooseRestText({table, c.note.game.c_str(), !c.note.player.empty(), true,
                                          c.changed, c.note, RestNote::kNone});
    EXPECT_EQ(text.baseId, c.baseId);
    if (c.baseId == kTextSavedPlayer) {
      EXPECT_EQ(FillRestText("Saved: %1, %2 !", text), "Saved: Doom, Ann !");
    }
  }
}

// A first macro from the start: each state says what comes next, and nothing says "saved" before
// a Save or after a change since.
TEST(RestText, EachStepOfAFirstMacroSaysWhatComesNext) {
  const GameTable empty = Table({});
  const GameTable noPlayer = Table({{"Doom", {}}});
  const GameTable ann = Table({{"Doom", {"Ann"}}});
  const SavedNote none;
  const SavedNote saved{true, "Doom", "Ann"};
  const struct {
    const char* label;
    RestState state;
    int baseId;
  } cases[] = {
      {"no game", {empty, "", false, false, false, none, RestNote::kNone}, kTextAddFirstGame},
      {"a game, no player",
       {noPlayer, "Doom", false, false, true, none, RestNote::kNone},
       kTextAddFirstPlayer},
      {"a player without a macro",
       {ann, "Doom", true, false, true, none, RestNote::kNone},
       kTextRecordOnAPanel},
      {"a recording that ended empty",
       {ann, "Doom", true, false, true, none, RestNote::kRecordedNothing},
       kTextRecordedNothing},
      {"keys recorded, not saved",
       {ann, "Doom", true, true, true, none, RestNote::kRecorded},
       kTextRecordedUnsaved},
      {"changed (a hold set), not saved",
       {ann, "Doom", true, true, true, none, RestNote::kChanged},
       kTextChangedUnsaved},
      {"saved", {ann, "Doom", true, true, false, saved, RestNote::kNone}, kTextSavedPlayer},
      // What an earlier Save said goes with the first change after it.
      {"changed after a Save",
       {ann, "Doom", true, true, true, saved, RestNote::kChanged},
       kTextChangedUnsaved},
      {"recorded after a Save",
       {ann, "Doom", true, true, true, saved, RestNote::kRecorded},
       kTextRecordedUnsaved},
      // An empty recording says so even after a Save (nothing changed: it is still saved).
      {"an empty recording after a Save",
       {ann, "Doom", true, true, false, saved, RestNote::kRecordedNothing},
       kTextRecordedNothing},
      // A note whose change is no longer unsaved says nothing of saving.
      {"a note left with the changed flag clear",
       {ann, "Doom", true, true, false, none, RestNote::kChanged},
       kTextRestWelcome},
      // A change in a new installation that leaves it without a player: how to add one.
      {"a game added, no player yet",
       {noPlayer, "Doom", false, false, true, none, RestNote::kNone},
       kTextAddFirstPlayer},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(ChooseRestText(c.state).baseId, c.baseId);
  }
}

TEST(RestText, PanelsHaveKeysWhenAnyPanelHas) {
  FakePanels panels;
  for (ButtonAssignment& a : panels.shown) {
    a = Keys("None ", 0);
  }
  EXPECT_FALSE(PanelsHaveKeys(panels));
  panels.shown[5] = Keys("X ", 1);  // the last one alone
  EXPECT_TRUE(PanelsHaveKeys(panels));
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
