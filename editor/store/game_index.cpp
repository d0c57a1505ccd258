#include "editor/store/game_index.h"

#include <cstring>
#include <iterator>
#include <vector>

#include "common/names.h"
#include "common/profiles/name_rules.h"
#include "editor/store/file_messages.h"
#include "editor/store/safe_write.h"
#include "editor/store/string_ids.h"

namespace {

// Far more than the editor ever writes (20 games of 15 players, with the entries it keeps unshown).
constexpr std::size_t kIndexCapacity = std::size_t{1024} * 1024;

// Writes the whole content of `from` into `to`, which keeps its name and access list.
bool CopyInto(EditorPlatform& platform, const std::string& from, const std::string& to) {
  std::vector<char> content(kIndexCapacity);
  std::size_t size = 0;
  return platform.ReadWholeFile(from, content.data(), content.size(), size) &&
         size < content.size() && platform.WriteWholeFile(to, content.data(), size);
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

// A game's Program, Player and KeyTiming follow its Number, each only when it has one: an index
// without them is written as it was before they existed.
bool WriteSettings(EditorPlatform& platform, const char* section, const char* program,
                   const char* player, const char* keyTiming, const std::string& path) {
  const char* const keys[] = {kProgramKey, kPlayerKey, kKeyTimingKey};
  const char* const values[] = {program, player, keyTiming};
  bool ok = true;
  for (std::size_t k = 0; ok && k < std::size(keys); ++k) {
    if (values[k][0] != '\0') {
      ok = platform.IniWriteString(section, keys[k], values[k], path);
    }
  }
  return ok;
}

}  // namespace

bool LoadGameIndex(EditorPlatform& platform, const std::string& userPath, GameTable& table,
                   KeptIndexEntries* kept) {
  if (!ReadGameIndex(platform, userPath, table, kept)) {
    ShowFileError(platform, kTextCannotOpen, GameIndexPath(userPath), kTextErrorCaption,
                  MessageIcon::kError);
    return false;
  }
  return true;
}

int KeptReasonText(KeptReason why) {
  switch (why) {
    case KeptReason::kEmptyName:
      return kTextKeptEmptyName;
    case KeptReason::kReservedName:
      return kTextKeptReservedName;
    case KeptReason::kNotAFileName:
      return kTextKeptNotAFileName;
    case KeptReason::kSamePlayer:
      return kTextKeptSamePlayer;
    case KeptReason::kTooManyPlayers:
      return kTextKeptTooManyPlayers;
    case KeptReason::kSameGame:
      return kTextKeptSameGame;
    case KeptReason::kTooManyGames:
      return kTextKeptTooManyGames;
  }
  return kTextKeptNotAFileName;
}

bool SaveGameIndex(EditorPlatform& platform, const std::string& userPath, const GameTable& table,
                   const KeptIndexEntries* kept) {
  const KeptIndexEntries none;
  const KeptIndexEntries& keep = kept != nullptr ? *kept : none;
  const std::string path = GameIndexPath(userPath);
  // Whoever may create files beside the index gets it replaced in one step. A user who may only
  // change the index (a standard user of an installation under Program Files) gets the new index
  // built in the profile folder, where they may create files, and copied into the index in place.
  std::string temporary = TemporaryPathFor(path);
  bool ok = platform.WriteWholeFile(temporary, "", 0);
  const bool inPlace = !ok && platform.FileExists(path);
  if (inPlace) {
    platform.RemoveFile(temporary);
    temporary = TemporaryPathFor(userPath + "\\" + kProfileDir + kGameIndexFile);
    ok = platform.WriteWholeFile(temporary, "", 0);
  }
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
         platform.IniWriteString(row.game, kNumberKey, std::to_string(listed).c_str(), temporary) &&
         WriteSettings(platform, row.game, table.settings[i].program, table.settings[i].player,
                       table.settings[i].keyTiming, temporary);
  }
  int listedGames = games;
  for (const KeptIndexEntries::Game& game : keep.games) {
    ok = ok && platform.IniWriteString(kGamesSection, std::to_string(listedGames++).c_str(),
                                       game.name.c_str(), temporary);
    if (ok && game.ownSection) {
      ok = WriteList(platform, game.name.c_str(), 0, game.players, temporary) &&
           platform.IniWriteString(game.name.c_str(), kNumberKey,
                                   std::to_string(game.players.size()).c_str(), temporary) &&
           WriteSettings(platform, game.name.c_str(), game.program.c_str(), game.player.c_str(),
                         game.keyTiming.c_str(), temporary);
    }
  }
  ok = ok && platform.IniWriteString(kGamesSection, kNumberKey, std::to_string(listedGames).c_str(),
                                     temporary);
  ok = ok && platform.IniFlush(temporary) &&
       (inPlace ? CopyInto(platform, temporary, path) : platform.MoveOver(temporary, path));
  if (inPlace || !ok) {
    platform.RemoveFile(temporary);
  }
  if (!ok) {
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
    text += "\n" + note.entry + ": " + platform.LoadText(KeptReasonText(note.why));
  }
  return text;
}
