// Reading the game index "ProfileIndex.dat": an INI file listing the games, the players of each
// game and, per game, its program, the player last saved and its key timing. The editor and the
// agent read it the same way, so both see the same games.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "common/profiles/game_table.h"
#include "common/profiles/profile_source.h"

// The index's own section and keys.
inline constexpr char kGamesSection[] = "Games";
inline constexpr char kRootTitleKey[] = "RootTitle";
inline constexpr char kNumberKey[] = "Number";
inline constexpr char kProgramKey[] = "Program";
inline constexpr char kPlayerKey[] = "Player";

// The index in a user's own folder (common/profiles/user_profiles.h).
std::string GameIndexPath(const std::string& userPath);

// Why an entry of the index is not shown.
enum class KeptReason {
  kEmptyName,
  kReservedName,
  kNotAFileName,
  kSamePlayer,  // the same name as another player of the game, letter case aside
  kTooManyPlayers,
  kSameGame,
  kTooManyGames,
};

// Entries of the index that the table does not show (names it would refuse, repeats that differ
// only in case, rows past 20 games or 15 players), kept as read so that a save writes them back.
struct KeptIndexEntries {
  struct Game {
    std::string name;                  // as the file spells it
    bool ownSection = false;           // its section is no other entry's
    std::vector<std::string> players;  // its section's entries, as read
    std::string program;               // its section's Program, Player and KeyTiming, as read
    std::string player;
    std::string keyTiming;
  };
  std::vector<Game> games;
  // Players not shown under a shown game: the game (as the table holds it) and the names.
  std::vector<std::pair<std::string, std::vector<std::string>>> players;
  // One per entry not shown: the entry (a game, or game\\player) and why.
  struct Note {
    std::string entry;
    KeptReason why = KeptReason::kEmptyName;
  };
  std::vector<Note> notes;
};

// Fills the table from the index; false (table untouched) when the index cannot be read. The first
// 20 usable games and 15 usable players of each are shown; every other entry goes to `kept` (when
// given), so the rows stay without gaps.
bool ReadGameIndex(ProfileSource& source, const std::string& userPath, GameTable& table,
                   KeptIndexEntries* kept = nullptr);
