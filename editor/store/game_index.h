// The game index "ProfileIndex.dat": an INI file listing the games and the players of each game.
#pragma once

#include <string>
#include <vector>

#include "editor/store/editor_platform.h"
#include "editor/store/game_table.h"

std::string GameIndexPath(const std::string& installPath);

// Entries of the index that the table does not show (names it would refuse, repeats that differ
// only in case, rows past 20 games or 15 players), kept as read so that a save writes them back.
struct KeptIndexEntries {
  struct Game {
    std::string name;                  // as the file spells it
    bool ownSection = false;           // its section is no other entry's
    std::vector<std::string> players;  // its section's entries, as read
  };
  std::vector<Game> games;
  // Players not shown under a shown game: the game (as the table holds it) and the names.
  std::vector<std::pair<std::string, std::vector<std::string>>> players;
  // One per entry not shown: the entry (a game, or game\\player) and the text that says why.
  struct Note {
    std::string entry;
    int why = 0;  // a text's base ID
  };
  std::vector<Note> notes;
};

// Fills the table from the index. A missing index is reported (error box) and gives false; it is
// never created here. The first 20 usable games and 15 usable players of each are shown; every
// other entry goes to `kept` (when given), so the rows stay without gaps.
bool LoadGameIndex(EditorPlatform& platform, const std::string& installPath, GameTable& table,
                   KeptIndexEntries* kept = nullptr);

// Rewrites the whole index from the table: keys RootTitle, 0 .. n-1, Number in "Games", then one
// section per game with its players 0 .. m-1 and Number. Kept entries follow the shown ones of
// their list (those of a game no longer in the table go with it). The new index is built in a
// temporary file and replaces the old one only when complete; on failure the old index stays, the
// error is reported and the result is false.
bool SaveGameIndex(EditorPlatform& platform, const std::string& installPath, const GameTable& table,
                   const KeptIndexEntries* kept = nullptr);

// The start-up note on kept entries, or empty when there are none.
std::string KeptEntriesMessage(EditorPlatform& platform, const KeptIndexEntries& kept);
