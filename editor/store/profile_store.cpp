/*
 * Keeps one selection of game and player with the profile edited under it, and moves them between
 * memory, the player's files and the registry. Start comes first, since loading begins from the
 * empty profile it builds. The two current names decide the path, so loading and saving act on
 * whichever selection was stored last. The side files with modes and macros are built and read
 * against the profile image in memory, which is why that image is always handled before them.
 */
#include "editor/store/profile_store.h"

#include <cstring>
#include <vector>

#include "common/names.h"
#include "common/profiles/macro_file.h"
#include "common/profiles/name_rules.h"
#include "common/profiles/profile_reader.h"
#include "common/settings_scope.h"
#include "editor/store/file_messages.h"
#include "editor/store/game_index.h"
#include "editor/store/safe_write.h"
#include "editor/store/string_ids.h"

namespace {

constexpr long kRegistryNotFound = 2;  // the system's ERROR_FILE_NOT_FOUND

// Reads a string value into a name field; the field ends in a NUL whatever the value holds. The
// user's own value first, the machine's while the user has none (common/settings_scope.h).
long ReadNameValue(EditorPlatform& platform, const char* valueName, char (&field)[kNameBytes]) {
  struct Read {
    long result;
    char text[kNameBytes];
  };
  // Only a value that is not found counts as missing. Any other error, such as kRegistryMoreData
  // for a text too long for the buffer, counts as found and becomes the result.
  const Read read = ReadInOrder(
      valueName,
      [&](SettingHive hive) {
        Read one{0, {}};
        one.result = platform.ReadRegistryValue(RootOf(hive), kSettingsKey, valueName, one.text,
                                                sizeof one.text);
        return one;
      },
      [](const Read& one) {
        return one.result == kRegistryNotFound ? Lookup::kMissing : Lookup::kFound;
      });
  // A registry string need not end in a NUL, so the last byte is forced to one before the text is
  // used as a C string. On an error the field keeps its old content.
  if (read.result == 0) {
    char buffer[kNameBytes];
    std::memcpy(buffer, read.text, sizeof buffer);
    buffer[kNameBytes - 1] = '\0';
    SetNameField(field, buffer);
  }
  return read.result;
}

}  // namespace

ProfileStore::ProfileStore(EditorPlatform& platform) : platform_(platform) {}

void ProfileStore::Start() {
  installPath_ = platform_.ReadInstallPath();
  userPath_ = platform_.ReadUserPath();

  // The zeroed bytes supply the NUL after each strncpy below, which copies at most one byte less
  // than its field.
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
  return ProfilePathText(installPath_, userPath_, currentGame_, currentPlayer_);
}

bool ProfileStore::ProfilePath(std::string& path) const {
  return ::ProfilePath(installPath_, userPath_, currentGame_, currentPlayer_, path);
}

void ProfileStore::LoadProfile() {
  // Reset before anything is read, so a refused name leaves the empty profile and none of the
  // previous player's modes or macros.
  current_ = empty_;
  ClearSideChoices();
  std::string path;
  if (ProfilePath(path) &&
      ReadProfileFile(platform_, path, empty_, current_) == ProfileRead::kRead) {
    currentModes_ = ModesFromHoldButtons(ReadHoldChoice(platform_, path, current_));
    ShiftSideData shift;
    currentMacros_ = ReadMacroFile(platform_, path, current_, shift);
    shiftMacros_ = shift.shifted;
    if (shift.hasModes) {  // they say more than the hold choices
      currentModes_ = shift.modes;
    }
    // Needs both the records and the macros just read, so it comes last.
    KeepMacrosOfRecords();
  }
}

void ProfileStore::SetCurrentHolds(std::uint32_t holds) {
  const ButtonModes fromHolds = ModesFromHoldButtons(holds);
  // Only set 0's row is copied; the shift set's modes stay as they are.
  std::memcpy(currentModes_.entry[0], fromHolds.entry[0], sizeof fromHolds.entry[0]);
}

ShiftSideData ProfileStore::CurrentShift() const {
  ShiftSideData shift{};
  shift.shifted = shiftMacros_;
  shift.modes = currentModes_;
  shift.hasModes = ModesSayMoreThanHolds(currentModes_);
  return shift;
}

void ProfileStore::ClearSideChoices() {
  currentModes_ = ButtonModes{};
  currentMacros_ = TimedMacroSet{};
  shiftMacros_ = TimedMacroSet{};
}

void ProfileStore::KeepMacrosOfRecords() {
  for (int b = 0; b < kTimedButtons; ++b) {
    if ((currentMacros_.present & (1u << b)) == 0) {
      continue;
    }
    PackedRecord record;
    // The record is rebuilt from the timed macro and compared with the profile's own. For b = 2 a
    // difference clears the mask 4, so a `present` of 7 becomes 3.
    LegacyRecordOf(currentMacros_.macro[b], record);
    const PackedRecord& shown = current_.assignment[kFirstPanelAssignment + b].keys;
    // The steps and their keys; the total beside them is only informational.
    if (std::memcmp(record.stepKeys, shown.stepKeys, sizeof record.stepKeys) != 0 ||
        std::memcmp(record.keys, shown.keys, sizeof record.keys) != 0) {
      currentMacros_.present = static_cast<std::uint8_t>(currentMacros_.present & ~(1u << b));
      currentMacros_.macro[b] = TimedMacro{};
    }
  }
}

// The result answers for the profile file alone: a side file that fails is reported, yet kWritten
// is still returned. Each side file is built from current_, the image just written.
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
  // Written also with no holds: a side file of an earlier image would not match anyway, and this
  // keeps what is on disk what the editor shows.
  std::string holdPath;
  const HoldFileRecord hold = BuildHoldFile(CurrentHolds(), current_);
  if (HoldPathFor(path, holdPath) &&
      !ReplaceFileContents(platform_, holdPath, &hold, sizeof hold)) {
    ShowFileError(platform_, kTextCannotCreate, holdPath, kTextWarningCaption,
                  MessageIcon::kWarning);
  }
  // Likewise, written with none too.
  std::string macroPath;
  std::vector<std::uint8_t> macros(kSideDataWrittenMax);
  // The buffer starts at the largest size and is cut to the length the builder returns, so only
  // those bytes reach the file.
  macros.resize(BuildMacroFile(currentMacros_, CurrentShift(), current_, macros.data()));
  if (MacroPathFor(path, macroPath) &&
      !ReplaceFileContents(platform_, macroPath, macros.data(), macros.size())) {
    ShowFileError(platform_, kTextCannotCreate, macroPath, kTextWarningCaption,
                  MessageIcon::kWarning);
  }
  return SaveProfileResult::kWritten;
}

bool ProfileStore::LoadGameIndex() {
  // Also fills kept_, which SaveGameIndex later hands back so that entries not shown survive the
  // rewrite.
  if (!::LoadGameIndex(platform_, userPath_, table_, &kept_)) {
    return false;
  }
  const std::string note = KeptEntriesMessage(platform_, kept_);
  if (!note.empty()) {
    platform_.ShowMessage(note, platform_.LoadText(kTextWarningCaption), MessageIcon::kWarning);
  }
  return true;
}
bool ProfileStore::SaveGameIndex() {
  return ::SaveGameIndex(platform_, userPath_, table_, &kept_);
}

bool ProfileStore::LoadCurrentSelection() {
  // The game is stored before the player is read, so a false result can leave a new game beside
  // the old player.
  if (ReadNameValue(platform_, kValueCurrentGame, currentGame_) != 0) {
    return false;
  }
  return ReadNameValue(platform_, kValueCurrentPlayer, currentPlayer_) == 0;
}

bool ProfileStore::SaveCurrentSelection() {
  // The player is written even when writing the game fails; the result is true only when both
  // succeed.
  const long game = platform_.WriteRegistryString(RootToWrite(kValueCurrentGame), kSettingsKey,
                                                  kValueCurrentGame, currentGame_);
  const long player = platform_.WriteRegistryString(RootToWrite(kValueCurrentPlayer), kSettingsKey,
                                                    kValueCurrentPlayer, currentPlayer_);
  return game == 0 && player == 0;
}
