#include "editor/store/profile_store.h"

#include <cstring>

#include "common/names.h"
#include "common/profiles/name_rules.h"
#include "common/profiles/profile_reader.h"
#include "editor/store/file_messages.h"
#include "editor/store/game_index.h"
#include "editor/store/safe_write.h"
#include "editor/store/string_ids.h"

namespace {

constexpr std::size_t kInstallPathBytes = 256;

// Reads a string value into a name field; the field ends in a NUL whatever the value holds.
long ReadNameValue(EditorPlatform& platform, const char* valueName, char (&field)[kNameBytes]) {
  char buffer[kNameBytes] = {};
  const long result = platform.ReadRegistryValue(RegistryRoot::kLocalMachine, kSettingsKey,
                                                 valueName, buffer, sizeof buffer);
  if (result == 0) {
    buffer[kNameBytes - 1] = '\0';
    SetNameField(field, buffer);
  }
  return result;
}

}  // namespace

ProfileStore::ProfileStore(EditorPlatform& platform) : platform_(platform) {}

std::string EditorPlatform::ReadInstallPath() {
  char path[kInstallPathBytes] = {};
  if (ReadRegistryValue(RegistryRoot::kLocalMachine, kSettingsKey, kValuePath, path, sizeof path) !=
      0) {
    path[0] = '\0';
  }
  path[kInstallPathBytes - 1] = '\0';
  return path;
}

void ProfileStore::Start() {
  installPath_ = platform_.ReadInstallPath();

  std::memset(&empty_, 0, sizeof empty_);
  std::strncpy(empty_.name, "NoProfile", sizeof empty_.name - 1);
  const std::string none = platform_.LoadText(kTextNone);
  for (ButtonAssignment& assignment : empty_.assignment) {
    std::strncpy(assignment.text, none.c_str(), sizeof assignment.text - 1);
  }
}

void ProfileStore::SetCurrentGame(const char* game) {
  SetNameField(currentGame_, game);
}
void ProfileStore::SetCurrentPlayer(const char* player) {
  SetNameField(currentPlayer_, player);
}

std::string ProfileStore::PathText() const {
  return ProfilePathText(installPath_, currentGame_, currentPlayer_);
}

bool ProfileStore::ProfilePath(std::string& path) const {
  return ::ProfilePath(installPath_, currentGame_, currentPlayer_, path);
}

void ProfileStore::LoadProfile() {
  current_ = empty_;
  std::string path;
  if (ProfilePath(path)) {
    ReadProfileFile(platform_, path, empty_, current_);
  }
}

SaveProfileResult ProfileStore::SaveProfile() {
  if (currentPlayer_[0] == '\0') {
    return SaveProfileResult::kNoPlayer;
  }
  std::string path;
  if (!ProfilePath(path)) {
    ShowFileError(platform_, kTextCannotCreate, PathText(), kTextWarningCaption,
                  MessageIcon::kWarning);
    return SaveProfileResult::kRefusedName;
  }
  if (!ReplaceFileContents(platform_, path, &current_, sizeof current_)) {
    ShowFileError(platform_, kTextCannotCreate, path, kTextWarningCaption, MessageIcon::kWarning);
    return SaveProfileResult::kCreateFailed;
  }
  return SaveProfileResult::kWritten;
}

bool ProfileStore::LoadGameIndex() {
  if (!::LoadGameIndex(platform_, installPath_, table_, &kept_)) {
    return false;
  }
  const std::string note = KeptEntriesMessage(platform_, kept_);
  if (!note.empty()) {
    platform_.ShowMessage(note, platform_.LoadText(kTextWarningCaption), MessageIcon::kWarning);
  }
  return true;
}
bool ProfileStore::SaveGameIndex() {
  return ::SaveGameIndex(platform_, installPath_, table_, &kept_);
}

bool ProfileStore::LoadCurrentSelection() {
  if (ReadNameValue(platform_, kValueCurrentGame, currentGame_) != 0) {
    return false;
  }
  return ReadNameValue(platform_, kValueCurrentPlayer, currentPlayer_) == 0;
}

bool ProfileStore::SaveCurrentSelection() {
  const long game = platform_.WriteRegistryString(RegistryRoot::kLocalMachine, kSettingsKey,
                                                  kValueCurrentGame, currentGame_);
  const long player = platform_.WriteRegistryString(RegistryRoot::kLocalMachine, kSettingsKey,
                                                    kValueCurrentPlayer, currentPlayer_);
  return game == 0 && player == 0;
}
