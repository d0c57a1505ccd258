/*
 * Picks the message for the line at rest by testing the window's state in a fixed order, where an
 * earlier match hides the later ones. ChooseRestText yields a text number with the names to
 * insert, and FillRestText puts those names into a pattern. PanelsHaveKeys reads the panels and
 * stops at the first one with keys.
 */
#include "editor/session/rest_text.h"

#include "editor/store/filled_text.h"

namespace {

bool AnyGameHasPlayers(const GameTable& table) {
  for (int row = 0; row < CountGames(table); ++row) {
    if (CountPlayers(table.rows[row]) > 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

RestText ChooseRestText(const RestState& state) {
  RestText text;
  // Tested without the changed flag, so this note shows with or without unsaved edits.
  if (state.note == RestNote::kRecordedNothing) {
    text.baseId = kTextRecordedNothing;
    return text;
  }
  if (state.changed && state.note == RestNote::kRecorded) {
    text.baseId = kTextRecordedUnsaved;
    return text;
  }
  if (state.changed && state.note == RestNote::kChanged) {
    text.baseId = kTextChangedUnsaved;
    return text;
  }
  const SavedNote& saved = state.saved;
  if (saved.saved && !state.changed) {
    text.game = saved.game;
    text.player = saved.player;
    text.baseId = saved.game.empty()     ? kTextSavedNoGame
                  : saved.player.empty() ? kTextSavedGame
                                         : kTextSavedPlayer;
    return text;
  }
  const GameTable& table = state.table;
  if (CountGames(table) == 0) {
    text.baseId = kTextAddFirstGame;
    return text;
  }
  const char* game = state.currentGame;
  // At the root the name is empty and the row -1; a player in any game is then enough to pass over
  // the hint to add one.
  const int row = game[0] != '\0' ? FindGameRow(table, game) : -1;
  const bool noPlayer = row >= 0 ? CountPlayers(table.rows[row]) == 0 : !AnyGameHasPlayers(table);
  if (noPlayer) {
    text.baseId = kTextAddFirstPlayer;
  } else if (state.playerSelected && !state.playerHasKeys) {
    text.baseId = kTextRecordOnAPanel;
  }
  return text;
}

bool PanelsHaveKeys(const ButtonPanels& panels) {
  for (int panel = 0; panel < kButtonPanels; ++panel) {
    ButtonAssignment shown{};
    panels.GetAssignment(panel, shown);
    if (shown.keys.totalKeys != 0) {
      return true;
    }
  }
  return false;
}

std::string FillRestText(const std::string& pattern, const RestText& text) {
  return FilledText(pattern, {text.game, text.player});
}
