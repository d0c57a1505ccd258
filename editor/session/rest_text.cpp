/*
 * Picks the resting line in order of priority, a still valid save note first, then the next step
 * for an incomplete tree, then the welcome line, and fills names into its pattern.
 */
#include "editor/session/rest_text.h"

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

RestText ChooseRestText(const GameTable& table, const char* currentGame, const SavedNote& note,
                        bool changed) {
  RestText text;
  if (note.saved && !changed) {
    text.game = note.game;
    text.player = note.player;
    text.baseId = note.game.empty()     ? kTextSavedNoGame
                  : note.player.empty() ? kTextSavedGame
                                        : kTextSavedPlayer;
    return text;
  }
  if (CountGames(table) == 0) {
    text.baseId = kTextAddFirstGame;
    return text;
  }
  // A current game that the table does not have gives -1 as well, and is then judged like the
  // root: one game with players is enough for the welcome line.
  const int row = currentGame[0] != '\0' ? FindGameRow(table, currentGame) : -1;
  const bool noPlayer = row >= 0 ? CountPlayers(table.rows[row]) == 0 : !AnyGameHasPlayers(table);
  if (noPlayer) {
    text.baseId = kTextAddFirstPlayer;
  }
  return text;
}

std::string FillRestText(const std::string& pattern, const RestText& text) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() &&
        (pattern[i + 1] == '1' || pattern[i + 1] == '2')) {
      out += pattern[i + 1] == '1' ? text.game : text.player;
      // Skips the digit just used; a "%3" or a final '%' is copied unchanged.
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}
