/*
 * Looks names up in the game table and hands back the table's own spelling as a pointer, so a
 * caller that goes on to change the rows has to copy it first. ListedPlayer compares only the
 * slots CountPlayers reports as used.
 */
#include "editor/files/listed_names.h"

#include "editor/store/game_table.h"
#include "editor/store/name_rules.h"

const char* ListedGame(const GameTable& table, const char* game) {
  const int row = FindGameRow(table, game);
  return row < 0 ? nullptr : table.rows[row].game;
}

const char* ListedPlayer(const GameTable& table, const char* game, const char* player) {
  const int row = FindGameRow(table, game);
  if (row < 0) {
    return nullptr;
  }
  const GameRow& r = table.rows[row];
  const int players = CountPlayers(r);
  for (int j = 0; j < players; ++j) {
    if (SameNameIgnoringCase(r.players[j], player)) {
      return r.players[j];
    }
  }
  return nullptr;
}
