// The index of games and their players, as held in memory for the whole run (the editor) or read
// when the program in front changes (the agent).
#pragma once

#include "common/key_timing.h"
#include "common/profile_file.h"
#include "common/profiles/name_rules.h"

inline constexpr int kMaxGames = 20;
inline constexpr int kMaxPlayers = 15;

struct GameRow {
  char game[kNameBytes];                  // empty = free row
  char players[kMaxPlayers][kNameBytes];  // the first empty slot ends the list
};
static_assert(sizeof(GameRow) == 480);

// What a game's section says beyond its players; each optional, empty = none. Each is kept as the
// index spells it (at most 255 characters), so a save writes back what was read.
inline constexpr int kGameSettingBytes = kProgramBytes;
struct GameSettings {
  char program[kGameSettingBytes];    // the file name of the game's program: its profile follows it
  char player[kGameSettingBytes];     // the player last saved for the game
  char keyTiming[kGameSettingBytes];  // how fast the game reads the keys (common/key_timing.h)
};

struct GameTable {
  char rootTitle[kNameBytes];
  GameRow rows[kMaxGames];           // the first row with an empty game name ends the list
  GameSettings settings[kMaxGames];  // settings[i] belongs to rows[i] and moves with it
};

enum class TableResult {
  kDone,
  kInvalidName,   // empty, longer than 29 characters, or unsafe in a path (see name_rules.h)
  kReservedName,  // a game called "Games"
  kDuplicate,     // the name is there already (ignoring case, as files and INI sections do)
  kFull,          // 20 games, or 15 players in the game: nothing was overwritten
  kNoSuchGame,
};

// Every lookup compares names without regard to case, as folders and INI sections do, so a
// case variant of a listed name finds the listed entry and can never be inserted beside it.
bool HasGame(const GameTable& table, const char* game);
bool HasPlayer(const GameTable& table, const char* game, const char* player);
TableResult InsertGame(GameTable& table, const char* game);
bool DeleteGame(GameTable& table, const char* game);
TableResult InsertPlayer(GameTable& table, const char* game, const char* player);
// Removes the player; a game whose remembered player it was remembers none.
bool DeletePlayer(GameTable& table, const char* game, const char* player);

// The game's program (a file name, see CheckProgramName; empty clears it) and remembered player
// (a listed player, or empty). kNoSuchGame / kInvalidName change nothing.
TableResult SetGameProgram(GameTable& table, const char* game, const char* program);
TableResult SetGamePlayer(GameTable& table, const char* game, const char* player);
// The game's key timing; Standard takes the key away. kNoSuchGame changes nothing.
TableResult SetGameKeyTiming(GameTable& table, const char* game, KeyTiming timing);
// The key timing of the game (any case) as the table holds it: Standard when the game is not
// listed or its value names no choice.
KeyTiming GameKeyTiming(const GameTable& table, const char* game);

// The first game, in table order, whose program is `program` (letter case aside); -1 when none.
// An empty program names no game.
int FindGameByProgram(const GameTable& table, const char* program);

// Row of the game (any case), or -1.
int FindGameRow(const GameTable& table, const char* game);
// Index of the player in the row (any case), or -1.
int FindPlayer(const GameRow& row, const char* player);
// The listed spelling of a name as the user may type it, or null when it is not listed.
const char* ListedGame(const GameTable& table, const char* game);
const char* ListedPlayer(const GameTable& table, const char* game, const char* player);
int CountGames(const GameTable& table);
int CountPlayers(const GameRow& row);
