#include "editor/store/game_index.h"

#include <algorithm>
#include <cstring>

#include "common/names.h"
#include "editor/store/file_messages.h"
#include "editor/store/name_rules.h"
#include "editor/store/safe_write.h"
#include "editor/store/string_ids.h"

namespace {

constexpr char kGamesSection[] = "Games";
constexpr char kRootTitleKey[] = "RootTitle";
constexpr char kNumberKey[] = "Number";

constexpr std::size_t kIniTextBytes = 256;

// Reads key `index` of the section; `field` gets the text cut to 29 characters.
void ReadName(EditorPlatform& platform, const char* section, int index, char (&full)[kIniTextBytes],
              char (&field)[kNameBytes], const std::string& path) {
  std::memset(full, 0, sizeof full);
  platform.IniReadString(section, std::to_string(index).c_str(), full, sizeof full, path);
  full[kIniTextBytes - 1] = '\0';
  SetNameField(field, full);
}

// The players are listed in the section named by the game as the file spells it, before any cut.
void ReadPlayers(EditorPlatform& platform, const std::string& path, const char* section,
                 GameRow& row) {
  const int listed = std::clamp(platform.IniReadInt(section, kNumberKey, 0, path), 0, kMaxPlayers);
  int filled = 0;
  for (int j = 0; j < listed; ++j) {
    char full[kIniTextBytes];
    char name[kNameBytes];
    ReadName(platform, section, j, full, name, path);
    if (CheckPlayerName(name) != NameVerdict::kUsable) {
      continue;
    }
    bool repeated = false;
    for (int k = 0; k < filled; ++k) {
      repeated = repeated || SameNameIgnoringCase(row.players[k], name);
    }
    if (!repeated) {
      std::memcpy(row.players[filled++], name, kNameBytes);
    }
  }
}

}  // namespace

std::string GameIndexPath(const std::string& installPath) {
  return installPath + "\\" + kGameIndexFile;
}

bool LoadGameIndex(EditorPlatform& platform, const std::string& installPath, GameTable& table) {
  const std::string path = GameIndexPath(installPath);
  if (!platform.FileReadable(path)) {
    ShowFileError(platform, kTextCannotOpen, path, kTextErrorCaption, MessageIcon::kError);
    return false;
  }
  std::memset(&table, 0, sizeof table);
  const int listed =
      std::clamp(platform.IniReadInt(kGamesSection, kNumberKey, 0, path), 0, kMaxGames);
  platform.IniReadString(kGamesSection, kRootTitleKey, table.rootTitle, sizeof table.rootTitle,
                         path);
  table.rootTitle[kNameBytes - 1] = '\0';
  int filled = 0;
  for (int i = 0; i < listed; ++i) {
    char full[kIniTextBytes];
    char name[kNameBytes];
    ReadName(platform, kGamesSection, i, full, name, path);
    if (CheckGameName(name) != NameVerdict::kUsable) {
      continue;
    }
    bool repeated = false;
    for (int k = 0; k < filled; ++k) {
      repeated = repeated || SameNameIgnoringCase(table.rows[k].game, name);
    }
    if (repeated) {
      continue;
    }
    GameRow& row = table.rows[filled++];
    std::memcpy(row.game, name, kNameBytes);
    ReadPlayers(platform, path, full, row);
  }
  return true;
}

bool SaveGameIndex(EditorPlatform& platform, const std::string& installPath,
                   const GameTable& table) {
  const std::string path = GameIndexPath(installPath);
  const std::string temporary = TemporaryPathFor(path);
  bool ok = platform.WriteWholeFile(temporary, "", 0);
  ok = ok && platform.IniWriteString(kGamesSection, kRootTitleKey, table.rootTitle, temporary);
  const int games = CountGames(table);
  for (int i = 0; ok && i < games; ++i) {
    const GameRow& row = table.rows[i];
    ok = platform.IniWriteString(kGamesSection, std::to_string(i).c_str(), row.game, temporary);
    // A new file holds no such section; removing it keeps a repeated game from doubling players.
    if (ok) {
      platform.IniDeleteSection(row.game, temporary);
    }
    const int players = CountPlayers(row);
    for (int j = 0; ok && j < players; ++j) {
      ok = platform.IniWriteString(row.game, std::to_string(j).c_str(), row.players[j], temporary);
    }
    ok = ok &&
         platform.IniWriteString(row.game, kNumberKey, std::to_string(players).c_str(), temporary);
  }
  ok = ok &&
       platform.IniWriteString(kGamesSection, kNumberKey, std::to_string(games).c_str(), temporary);
  ok = ok && platform.IniFlush(temporary) && platform.MoveOver(temporary, path);
  if (!ok) {
    platform.RemoveFile(temporary);
    ShowFileError(platform, kTextCannotCreate, path, kTextErrorCaption, MessageIcon::kError);
  }
  return ok;
}
