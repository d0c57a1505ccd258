// The game index "ProfileIndex.dat": an INI file listing the games and the players of each game.
#pragma once

#include <string>

#include "editor/store/editor_platform.h"
#include "editor/store/game_table.h"

std::string GameIndexPath(const std::string& installPath);

// Fills the table from the index. A missing index is reported (error box) and gives false; it is
// never created here. Only the first 20 games and 15 players of a game are read; names the table
// would refuse (see name_rules.h, and repeats) are passed over, so the rows stay without gaps.
bool LoadGameIndex(EditorPlatform& platform, const std::string& installPath, GameTable& table);

// Rewrites the whole index from the table: keys RootTitle, 0 .. n-1, Number in "Games", then one
// section per game with its players 0 .. m-1 and Number. The new index is built in a temporary
// file and replaces the old one only when complete; on failure the old index stays, the error is
// reported and the result is false.
bool SaveGameIndex(EditorPlatform& platform, const std::string& installPath,
                   const GameTable& table);
