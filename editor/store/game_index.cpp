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

// No list of the index is read past this many entries, whatever its Number says.
constexpr int kMaxListedEntries = 1000;

// Reads key `index` of the section; `field` gets the text cut to 29 characters.
void ReadName(EditorPlatform& platform, const char* section, int index, char (&full)[kIniTextBytes],
              char (&field)[kNameBytes], const std::string& path) {
  std::memset(full, 0, sizeof full);
  platform.IniReadString(section, std::to_string(index).c_str(), full, sizeof full, path);
  full[kIniTextBytes - 1] = '\0';
  SetNameField(field, full);
}

int ListedCount(EditorPlatform& platform, const char* section, const std::string& path) {
  return std::clamp(platform.IniReadInt(section, kNumberKey, 0, path), 0, kMaxListedEntries);
}

int Why(NameVerdict verdict) {
  switch (verdict) {
    case NameVerdict::kEmpty:
      return kTextKeptEmptyName;
    case NameVerdict::kReserved:
      return kTextKeptReservedName;
    default:
      return kTextKeptNotAFileName;
  }
}

void Note(KeptIndexEntries* kept, const std::string& entry, int why) {
  if (kept != nullptr) {
    kept->notes.push_back({entry, why});
  }
}

// The players are listed in the section named by the game as the file spells it, before any cut.
void ReadPlayers(EditorPlatform& platform, const std::string& path, const char* section,
                 GameRow& row, KeptIndexEntries* kept) {
  const int listed = ListedCount(platform, section, path);
  std::vector<std::string> notShown;
  int filled = 0;
  for (int j = 0; j < listed; ++j) {
    char full[kIniTextBytes];
    char name[kNameBytes];
    ReadName(platform, section, j, full, name, path);
    const std::string what = std::string("\"") + row.game + "\\" + full + "\"";
    const NameVerdict verdict = CheckPlayerName(name);
    bool repeated = false;
    for (int k = 0; k < filled; ++k) {
      repeated = repeated || SameNameIgnoringCase(row.players[k], name);
    }
    if (verdict != NameVerdict::kUsable) {
      Note(kept, what, Why(verdict));
    } else if (repeated) {
      Note(kept, what, kTextKeptSamePlayer);
    } else if (filled == kMaxPlayers) {
      Note(kept, what, kTextKeptTooManyPlayers);
    } else {
      std::memcpy(row.players[filled++], name, kNameBytes);
      continue;
    }
    notShown.push_back(full);
  }
  if (kept != nullptr && !notShown.empty()) {
    kept->players.emplace_back(row.game, std::move(notShown));
  }
}

// The entries of a section as they stand.
std::vector<std::string> ReadRawList(EditorPlatform& platform, const std::string& path,
                                     const char* section) {
  std::vector<std::string> entries;
  const int listed = ListedCount(platform, section, path);
  for (int j = 0; j < listed; ++j) {
    char full[kIniTextBytes];
    char name[kNameBytes];
    ReadName(platform, section, j, full, name, path);
    entries.emplace_back(full);
  }
  return entries;
}

bool WriteList(EditorPlatform& platform, const char* section, int first,
               const std::vector<std::string>& names, const std::string& path) {
  bool ok = true;
  for (std::size_t j = 0; ok && j < names.size(); ++j) {
    ok = platform.IniWriteString(section, std::to_string(first + static_cast<int>(j)).c_str(),
                                 names[j].c_str(), path);
  }
  return ok;
}

}  // namespace

std::string GameIndexPath(const std::string& installPath) {
  return installPath + "\\" + kGameIndexFile;
}

bool LoadGameIndex(EditorPlatform& platform, const std::string& installPath, GameTable& table,
                   KeptIndexEntries* kept) {
  const std::string path = GameIndexPath(installPath);
  if (!platform.FileReadable(path)) {
    ShowFileError(platform, kTextCannotOpen, path, kTextErrorCaption, MessageIcon::kError);
    return false;
  }
  std::memset(&table, 0, sizeof table);
  if (kept != nullptr) {
    *kept = KeptIndexEntries{};
  }
  const int listed = ListedCount(platform, kGamesSection, path);
  platform.IniReadString(kGamesSection, kRootTitleKey, table.rootTitle, sizeof table.rootTitle,
                         path);
  table.rootTitle[kNameBytes - 1] = '\0';
  int filled = 0;
  for (int i = 0; i < listed; ++i) {
    char full[kIniTextBytes];
    char name[kNameBytes];
    ReadName(platform, kGamesSection, i, full, name, path);
    const std::string what = std::string("\"") + full + "\"";
    const NameVerdict verdict = CheckGameName(name);
    // INI sections ignore case: a case repeat, or "Games", has no section of its own.
    bool sharesSection = SameNameIgnoringCase(full, kGamesSection);
    for (int k = 0; k < filled; ++k) {
      sharesSection = sharesSection || SameNameIgnoringCase(table.rows[k].game, full);
    }
    if (kept != nullptr) {
      for (const KeptIndexEntries::Game& game : kept->games) {
        sharesSection = sharesSection || SameNameIgnoringCase(game.name.c_str(), full);
      }
    }
    if (verdict == NameVerdict::kUsable && !sharesSection && filled < kMaxGames) {
      GameRow& row = table.rows[filled++];
      std::memcpy(row.game, name, kNameBytes);
      ReadPlayers(platform, path, full, row, kept);
      continue;
    }
    if (verdict != NameVerdict::kUsable) {
      Note(kept, what, Why(verdict));
    } else if (sharesSection) {
      Note(kept, what, kTextKeptSameGame);
    } else {
      Note(kept, what, kTextKeptTooManyGames);
    }
    if (kept != nullptr) {
      KeptIndexEntries::Game game;
      game.name = full;
      game.ownSection = !sharesSection && full[0] != '\0';
      if (game.ownSection) {
        game.players = ReadRawList(platform, path, full);
      }
      kept->games.push_back(std::move(game));
    }
  }
  return true;
}

bool SaveGameIndex(EditorPlatform& platform, const std::string& installPath, const GameTable& table,
                   const KeptIndexEntries* kept) {
  const KeptIndexEntries none;
  const KeptIndexEntries& keep = kept != nullptr ? *kept : none;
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
    int listed = players;
    for (const auto& [game, names] : keep.players) {
      if (ok && SameNameIgnoringCase(game.c_str(), row.game)) {
        ok = WriteList(platform, row.game, listed, names, temporary);
        listed += static_cast<int>(names.size());
      }
    }
    ok = ok &&
         platform.IniWriteString(row.game, kNumberKey, std::to_string(listed).c_str(), temporary);
  }
  int listedGames = games;
  for (const KeptIndexEntries::Game& game : keep.games) {
    ok = ok && platform.IniWriteString(kGamesSection, std::to_string(listedGames++).c_str(),
                                       game.name.c_str(), temporary);
    if (ok && game.ownSection) {
      ok = WriteList(platform, game.name.c_str(), 0, game.players, temporary) &&
           platform.IniWriteString(game.name.c_str(), kNumberKey,
                                   std::to_string(game.players.size()).c_str(), temporary);
    }
  }
  ok = ok && platform.IniWriteString(kGamesSection, kNumberKey, std::to_string(listedGames).c_str(),
                                     temporary);
  ok = ok && platform.IniFlush(temporary) && platform.MoveOver(temporary, path);
  if (!ok) {
    platform.RemoveFile(temporary);
    ShowFileError(platform, kTextCannotCreate, path, kTextErrorCaption, MessageIcon::kError);
  }
  return ok;
}

std::string KeptEntriesMessage(EditorPlatform& platform, const KeptIndexEntries& kept) {
  if (kept.notes.empty()) {
    return {};
  }
  std::string text = platform.LoadText(kTextKeptEntries);
  for (const KeptIndexEntries::Note& note : kept.notes) {
    text += "\n" + note.entry + ": " + platform.LoadText(note.why);
  }
  return text;
}
