#include "agent/foreground_profile.h"

#include <cstring>

#include "agent/editor_launch.h"
#include "common/profiles/game_index_reader.h"
#include "common/profiles/hold_file.h"
#include "common/profiles/macro_file.h"
#include "common/profiles/profile_reader.h"

bool ForegroundProfile::OnTick() {
  char now[kProgramBytes] = {};
  platform_.ForegroundProgram(now, sizeof now);
  now[kProgramBytes - 1] = '\0';
  // No window in front (as while windows are switched): keep what is in use.
  if (now[0] == '\0' || std::strcmp(now, program_) == 0) {
    return false;
  }
  std::memcpy(program_, now, sizeof program_);

  FollowStatus next;
  MacroTable table{};
  std::uint32_t periodMs = kStandardTickMs;
  std::uint32_t holdButtons = 0;
  switch (FindGameProfile(now, next, table, periodMs, holdButtons, timed_, shift_)) {
    case Found::kNoGame:
      next = FollowStatus{};
      if (gameInUse_) {
        delivery_.ConvertButtonMap();
        delivery_.SendMacroTable();
        gameInUse_ = false;
      }
      break;
    case Found::kRead:
      next.kind = FollowKind::kGame;
      delivery_.UseTable(table, periodMs, holdButtons, &timed_, &shift_);
      delivery_.SendMacroTable();
      gameInUse_ = true;
      break;
    case Found::kUnreadable:
      next.kind = FollowKind::kUnreadable;
      break;
  }
  return SetStatus(next);
}

bool ForegroundProfile::OnPublishedSent() {
  gameInUse_ = false;
  program_[0] = '\0';
  return SetStatus(FollowStatus{});
}

ForegroundProfile::Found ForegroundProfile::FindGameProfile(
    const char* program, FollowStatus& names, MacroTable& table, std::uint32_t& periodMs,
    std::uint32_t& holdButtons, TimedMacroSet& timed, ShiftSideData& shift) {
  // The index and the players' files only from the user's own folder: what another user may
  // change never decides what this user's buttons type.
  char install[kInstallFolderChars + 1];
  const std::string user = platform_.UserFolder();
  if (!InstallFolder(platform_, install) || user.empty() ||
      !ReadGameIndex(platform_.Profiles(), user, index_)) {
    return Found::kNoGame;
  }
  const int row = FindGameByProgram(index_, program);
  if (row < 0) {
    return Found::kNoGame;
  }
  const char* game = index_.rows[row].game;
  // Only a listed player is loaded: the value is outside input and becomes part of a path.
  const char* player = ListedPlayer(index_, game, index_.settings[row].player);
  player = player != nullptr ? player : "";
  std::memcpy(names.game, game, kNameBytes);
  SetNameField(names.player, player);

  std::string path;
  if (!ProfilePath(install, user, game, player, path)) {
    return Found::kUnreadable;
  }
  // A missing file is what the editor shows for it, and would publish: nothing assigned.
  const ProfileFile nothing{};
  ProfileFile profile;
  const ProfileRead read = ReadProfileFile(platform_.Profiles(), path, nothing, profile);
  if (read == ProfileRead::kUnreadable) {
    return Found::kUnreadable;
  }
  // The choices made beside this very file; none for a missing one.
  holdButtons =
      read == ProfileRead::kRead ? ReadHoldChoice(platform_.Profiles(), path, profile) : 0;
  if (read == ProfileRead::kRead) {
    timed = ReadMacroFile(platform_.Profiles(), path, profile, shift);
  } else {
    timed = TimedMacroSet{};
    shift = ShiftSideData{};
  }
  ProfileToMacroTable(profile, table);
  periodMs = KeyTimingPeriodMs(KeyTimingOf(index_.settings[row].keyTiming));
  return Found::kRead;
}

bool ForegroundProfile::SetStatus(const FollowStatus& next) {
  const bool changed = std::memcmp(&next, &status_, sizeof next) != 0;
  status_ = next;
  return changed;
}
