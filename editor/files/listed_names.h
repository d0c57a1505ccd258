// Finding a game or player in the table as the user may type it: names that differ only in letter
// case are the same game or player, as folders, files and INI sections are.
#pragma once

#include "editor/store/game_table.h"

// The listed spelling of the game, or null when it is not listed.
const char* ListedGame(const GameTable& table, const char* game);
// The listed spelling of the player of that game, or null.
const char* ListedPlayer(const GameTable& table, const char* game, const char* player);
