/*
 * Turns the index into a table without gaps, and puts the entries it cannot show into the optional
 * kept record, with a reason for each. ReadGameIndex walks the games in file order; a game that
 * passes its checks gets the next free row, and ReadPlayers then fills that row from the game's
 * section. A name is held in two forms: the full text names the INI section, while the cut text is
 * checked and stored in the table.
 */
#include "common/profiles/game_index_reader.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/names.h"
#include "common/profiles/name_rules.h"

namespace {

constexpr std::size_t kIniTextBytes = 256;

// No list of the index is read past this many entries, whatever its Number says.
constexpr int kMaxListedEntries = 1000;

// Reads key `index` of the section; `field` gets the text cut to 29 characters.
void ReadName(ProfileSource& source, const char* section, int index, char (&full)[kIniTextBytes],
              char (&field)[kNameBytes], const std::string& path) {
  // Cleared first, so a read that writes nothing leaves an empty name.
  std::memset(full, 0, sizeof full);
  source.IniReadString(section, std::to_string(index).c_str(), full, sizeof full, path);
  full[kIniTextBytes - 1] = '\0';
  SetNameField(field, full);
}

// A game's Program, Player or KeyTiming as the section holds it.
void ReadSetting(ProfileSource& source, const char* section, const char* key,
                 char (&value)[kGameSettingBytes], const std::string& path) {
  static_assert(kGameSettingBytes == kIniTextBytes);
  std::memset(value, 0, sizeof value);
  source.IniReadString(section, key, value, sizeof value, path);
  value[kGameSettingBytes - 1] = '\0';
}

int ListedCount(ProfileSource& source, const char* section, const std::string& path) {
  // A negative Number counts as 0 and 5000 as 1000. Entries are numbered from 0, so Number 3 reads
  // keys 0, 1 and 2.
  return std::clamp(source.IniReadInt(section, kNumberKey, 0, path), 0, kMaxListedEntries);
}

// Called only for a verdict other than kUsable, which would come out here as kNotAFileName.
KeptReason Why(NameVerdict verdict) {
  switch (verdict) {
    case NameVerdict::kEmpty:
      return KeptReason::kEmptyName;
    case NameVerdict::kReserved:
      return KeptReason::kReservedName;
    default:
      return KeptReason::kNotAFileName;
  }
}

void Note(KeptIndexEntries* kept, const std::string& entry, KeptReason why) {
  if (kept != nullptr) {
    kept->notes.push_back({entry, why});
  }
}

// The players are listed in the section named by the game as the file spells it, before any cut.
void ReadPlayers(ProfileSource& source, const std::string& path, const char* section, GameRow& row,
                 KeptIndexEntries* kept) {
  const int listed = ListedCount(source, section, path);
  std::vector<std::string> notShown;
  int filled = 0;
  for (int j = 0; j < listed; ++j) {
    char full[kIniTextBytes];
    char name[kNameBytes];
    ReadName(source, section, j, full, name, path);
    // Joins the table's game name and the player's uncut text, so row.game must be set before this
    // function runs.
    const std::string what = std::string("\"") + row.game + "\\" + full + "\"";
    const NameVerdict verdict = CheckPlayerName(name);
    bool repeated = false;
    for (int k = 0; k < filled; ++k) {
      repeated = repeated || SameNameIgnoringCase(row.players[k], name);
    }
    // The order decides the reason: a repeat in a row that is already full is noted as
    // kSamePlayer, not kTooManyPlayers.
    if (verdict != NameVerdict::kUsable) {
      Note(kept, what, Why(verdict));
    } else if (repeated) {
      Note(kept, what, KeptReason::kSamePlayer);
    } else if (filled == kMaxPlayers) {
      Note(kept, what, KeptReason::kTooManyPlayers);
    } else {
      std::memcpy(row.players[filled++], name, kNameBytes);
      // A shown player must not reach the line below that lists it as not shown.
      continue;
    }
    notShown.push_back(full);
  }
  if (kept != nullptr && !notShown.empty()) {
    kept->players.emplace_back(row.game, std::move(notShown));
  }
}

// The entries of a section as they stand.
std::vector<std::string> ReadRawList(ProfileSource& source, const std::string& path,
                                     const char* section) {
  // Empty and repeated entries stay in their places, since the uncut text is taken and no name
  // check runs.
  std::vector<std::string> entries;
  const int listed = ListedCount(source, section, path);
  for (int j = 0; j < listed; ++j) {
    char full[kIniTextBytes];
    char name[kNameBytes];
    ReadName(source, section, j, full, name, path);
    entries.emplace_back(full);
  }
  return entries;
}

}  // namespace

std::string GameIndexPath(const std::string& userPath) {
  return userPath + "\\" + kGameIndexFile;
}

bool ReadGameIndex(ProfileSource& source, const std::string& userPath, GameTable& table,
                   KeptIndexEntries* kept) {
  const std::string path = GameIndexPath(userPath);
  // Tested before the table is cleared, so a failed read leaves the caller's table as it was.
  if (!source.FileReadable(path)) {
    return false;
  }
  // The zeros also end the lists: the first row or player slot that is not filled has an empty
  // name.
  std::memset(&table, 0, sizeof table);
  if (kept != nullptr) {
    *kept = KeptIndexEntries{};
  }
  const int listed = ListedCount(source, kGamesSection, path);
  source.IniReadString(kGamesSection, kRootTitleKey, table.rootTitle, sizeof table.rootTitle, path);
  table.rootTitle[kNameBytes - 1] = '\0';
  int filled = 0;
  // The sections the shown games were read from: a long name's is not the name the table holds.
  std::vector<std::string> shownSections;
  for (int i = 0; i < listed; ++i) {
    char full[kIniTextBytes];
    char name[kNameBytes];
    ReadName(source, kGamesSection, i, full, name, path);
    const std::string what = std::string("\"") + full + "\"";
    const NameVerdict verdict = CheckGameName(name);
    // INI sections ignore case: a case repeat, or "Games", has no section of its own.
    bool sharesSection = SameNameIgnoringCase(full, kGamesSection);
    // Two long names that differ only past the cut would show as one game twice.
    bool sameName = false;
    for (int k = 0; k < filled; ++k) {
      // A shown game is compared under both spellings, the cut name in its row and the section it
      // was read from.
      sharesSection = sharesSection || SameNameIgnoringCase(table.rows[k].game, full) ||
                      SameNameIgnoringCase(shownSections[k].c_str(), full);
      sameName = sameName || SameNameIgnoringCase(table.rows[k].game, name);
    }
    if (kept != nullptr) {
      // Entries already kept count too, so of two hidden entries with the same section only the
      // first can own it.
      for (const KeptIndexEntries::Game& game : kept->games) {
        sharesSection = sharesSection || SameNameIgnoringCase(game.name.c_str(), full);
      }
    }
    if (verdict == NameVerdict::kUsable && !sharesSection && !sameName && filled < kMaxGames) {
      // The row and its settings must have the same index, so filled goes up only after settings
      // is taken.
      GameSettings& settings = table.settings[filled];
      GameRow& row = table.rows[filled++];
      std::memcpy(row.game, name, kNameBytes);
      shownSections.emplace_back(full);
      // Takes the full text: a 40-character name is cut to 29 in the row, but its section is named
      // by all 40.
      ReadPlayers(source, path, full, row, kept);
      ReadSetting(source, full, kProgramKey, settings.program, path);
      ReadSetting(source, full, kPlayerKey, settings.player, path);
      ReadSetting(source, full, kKeyTimingKey, settings.keyTiming, path);
      continue;
    }
    if (verdict != NameVerdict::kUsable) {
      Note(kept, what, Why(verdict));
    } else if (sharesSection || sameName) {
      Note(kept, what, KeptReason::kSameGame);
    } else {
      Note(kept, what, KeptReason::kTooManyGames);
    }
    if (kept != nullptr) {
      KeptIndexEntries::Game game;
      game.name = full;
      // An entry without a section of its own keeps just its name; its players and settings stay
      // empty.
      game.ownSection = !sharesSection && full[0] != '\0';
      if (game.ownSection) {
        game.players = ReadRawList(source, path, full);
        GameSettings settings{};
        ReadSetting(source, full, kProgramKey, settings.program, path);
        ReadSetting(source, full, kPlayerKey, settings.player, path);
        ReadSetting(source, full, kKeyTimingKey, settings.keyTiming, path);
        game.program = settings.program;
        game.player = settings.player;
        game.keyTiming = settings.keyTiming;
      }
      kept->games.push_back(std::move(game));
    }
  }
  // An index with Number 0 still succeeds and gives a table without games.
  return true;
}
