/*
 * Looks up and changes the in-memory index while keeping its lists packed. Games and players fill
 * their arrays from the front and end at the first empty name, so counting stops there, inserting
 * writes at the count, and deleting closes the gap. The functions that change the table make their
 * checks before they write, so a refusal leaves it as it was. Rows and settings share an index and
 * have to be shifted together.
 */
#include "common/profiles/game_table.h"

#include <cstring>

#include "common/profiles/name_rules.h"

namespace {

TableResult FromVerdict(NameVerdict verdict) {
  switch (verdict) {
    case NameVerdict::kUsable:
      return TableResult::kDone;
    case NameVerdict::kReserved:
      return TableResult::kReservedName;
    // An empty name lands here too, so kInvalidName does not tell the two cases apart.
    default:
      return TableResult::kInvalidName;
  }
}

// Every text put here has passed a check of at most 255 characters.
void SetSetting(char (&field)[kGameSettingBytes], const char* text) {
  // Clearing removes the tail of a longer old value, and copying at most 255 bytes keeps a NUL at
  // the end.
  std::memset(field, 0, sizeof field);
  std::memcpy(field, text, strnlen(text, sizeof field - 1));
}

}  // namespace

int CountGames(const GameTable& table) {
  int n = 0;
  // The bound is tested first, so a full table never reads row 20.
  while (n < kMaxGames && table.rows[n].game[0] != '\0') {
    ++n;
  }
  return n;
}

int CountPlayers(const GameRow& row) {
  int n = 0;
  while (n < kMaxPlayers && row.players[n][0] != '\0') {
    ++n;
  }
  return n;
}

int FindPlayer(const GameRow& row, const char* player) {
  const int players = CountPlayers(row);
  for (int j = 0; j < players; ++j) {
    if (SameNameIgnoringCase(row.players[j], player)) {
      return j;
    }
  }
  return -1;
}

// The result points into the table itself, so a later delete can change the text behind it.
const char* ListedGame(const GameTable& table, const char* game) {
  const int row = FindGameRow(table, game);
  return row < 0 ? nullptr : table.rows[row].game;
}

const char* ListedPlayer(const GameTable& table, const char* game, const char* player) {
  const int row = FindGameRow(table, game);
  // An unknown game gives -1 here as well, so the return below never uses a negative row.
  const int j = row < 0 ? -1 : FindPlayer(table.rows[row], player);
  return j < 0 ? nullptr : table.rows[row].players[j];
}

int FindGameRow(const GameTable& table, const char* game) {
  const int games = CountGames(table);
  for (int i = 0; i < games; ++i) {
    if (SameNameIgnoringCase(table.rows[i].game, game)) {
      return i;
    }
  }
  return -1;
}

bool HasGame(const GameTable& table, const char* game) {
  return FindGameRow(table, game) >= 0;
}

bool HasPlayer(const GameTable& table, const char* game, const char* player) {
  const int row = FindGameRow(table, game);
  return row >= 0 && FindPlayer(table.rows[row], player) >= 0;
}

// Tests the name, then for a duplicate, then for room: adding a listed game to a full table gives
// kDuplicate, not kFull.
TableResult InsertGame(GameTable& table, const char* game) {
  const TableResult check = FromVerdict(CheckGameName(game));
  if (check != TableResult::kDone) {
    return check;
  }
  const int games = CountGames(table);
  for (int i = 0; i < games; ++i) {
    if (SameNameIgnoringCase(table.rows[i].game, game)) {
      return TableResult::kDuplicate;
    }
  }
  if (games == kMaxGames) {
    return TableResult::kFull;
  }
  GameRow& row = table.rows[games];
  // The new game starts without players or settings, whatever the slot held before.
  std::memset(&row, 0, sizeof row);
  std::memset(&table.settings[games], 0, sizeof(GameSettings));
  SetNameField(row.game, game);
  return TableResult::kDone;
}

bool DeleteGame(GameTable& table, const char* game) {
  const int row = FindGameRow(table, game);
  if (row < 0) {
    return false;
  }
  // Deleting row 5 moves the 14 rows after it down by one and clears row 19; deleting row 19 moves
  // nothing.
  std::memmove(&table.rows[row], &table.rows[row + 1],
               sizeof(GameRow) * static_cast<std::size_t>(kMaxGames - 1 - row));
  std::memset(&table.rows[kMaxGames - 1], 0, sizeof(GameRow));
  // The same shift as for the rows; without it each later game would take on its neighbour's
  // settings.
  std::memmove(&table.settings[row], &table.settings[row + 1],
               sizeof(GameSettings) * static_cast<std::size_t>(kMaxGames - 1 - row));
  std::memset(&table.settings[kMaxGames - 1], 0, sizeof(GameSettings));
  return true;
}

TableResult InsertPlayer(GameTable& table, const char* game, const char* player) {
  // The name is checked before the game, so a bad name for an unknown game reports the name.
  const TableResult check = FromVerdict(CheckPlayerName(player));
  if (check != TableResult::kDone) {
    return check;
  }
  const int row = FindGameRow(table, game);
  if (row < 0) {
    return TableResult::kNoSuchGame;
  }
  GameRow& r = table.rows[row];
  if (FindPlayer(r, player) >= 0) {
    return TableResult::kDuplicate;
  }
  const int players = CountPlayers(r);
  if (players == kMaxPlayers) {
    return TableResult::kFull;
  }
  SetNameField(r.players[players], player);
  return TableResult::kDone;
}

bool DeletePlayer(GameTable& table, const char* game, const char* player) {
  const int row = FindGameRow(table, game);
  const int j = row < 0 ? -1 : FindPlayer(table.rows[row], player);
  if (j < 0) {
    return false;
  }
  GameRow& r = table.rows[row];
  const int players = CountPlayers(r);
  // Moves just the filled slots: with 4 players, deleting index 1 shifts two names and then
  // empties slot 3, which would otherwise repeat the last name.
  std::memmove(r.players[j], r.players[j + 1],
               kNameBytes * static_cast<std::size_t>(players - 1 - j));
  std::memset(r.players[players - 1], 0, kNameBytes);
  char(&remembered)[kGameSettingBytes] = table.settings[row].player;
  // Otherwise the game would go on remembering a player it no longer lists.
  if (SameNameIgnoringCase(remembered, player)) {
    std::memset(remembered, 0, sizeof remembered);
  }
  return true;
}

TableResult SetGameProgram(GameTable& table, const char* game, const char* program) {
  const int row = FindGameRow(table, game);
  if (row < 0) {
    return TableResult::kNoSuchGame;
  }
  // An empty text skips the check because it is how the program is cleared.
  if (program[0] != '\0' && CheckProgramName(program) != NameVerdict::kUsable) {
    return TableResult::kInvalidName;
  }
  // Two games may hold the same program; FindGameByProgram then finds the one in the lower row.
  SetSetting(table.settings[row].program, program);
  return TableResult::kDone;
}

TableResult SetGamePlayer(GameTable& table, const char* game, const char* player) {
  const int row = FindGameRow(table, game);
  if (row < 0) {
    return TableResult::kNoSuchGame;
  }
  const char* listed = player[0] == '\0' ? "" : ListedPlayer(table, game, player);
  // The game is known by now, so null means that the player is not listed.
  if (listed == nullptr) {
    return TableResult::kInvalidName;
  }
  // Stores the row's spelling, not the caller's: "anna" is kept as "Anna" when the row says so.
  SetSetting(table.settings[row].player, listed);
  return TableResult::kDone;
}

TableResult SetGameKeyTiming(GameTable& table, const char* game, KeyTiming timing) {
  const int row = FindGameRow(table, game);
  if (row < 0) {
    return TableResult::kNoSuchGame;
  }
  SetSetting(table.settings[row].keyTiming, KeyTimingText(timing));
  return TableResult::kDone;
}

KeyTiming GameKeyTiming(const GameTable& table, const char* game) {
  const int row = FindGameRow(table, game);
  return row < 0 ? KeyTiming::kStandard : KeyTimingOf(table.settings[row].keyTiming);
}

int FindGameByProgram(const GameTable& table, const char* program) {
  // Games without a program hold an empty text, so an empty search would match the first of them.
  if (program[0] == '\0') {
    return -1;
  }
  const int games = CountGames(table);
  for (int i = 0; i < games; ++i) {
    if (SameNameIgnoringCase(table.settings[i].program, program)) {
      return i;
    }
  }
  return -1;
}
