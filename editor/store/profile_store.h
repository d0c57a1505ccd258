// The editor's persistent state: the installation directory, the game index, the current game
// and player, the profile being edited and the empty profile that stands in for a missing file.
#pragma once

#include <string>

#include <cstdint>

#include "common/profile_file.h"
#include "common/macro_side_data.h"
#include "common/profiles/hold_file.h"
#include "common/profiles/game_table.h"
#include "editor/store/editor_platform.h"
#include "editor/store/game_index.h"

enum class SaveProfileResult {
  kNoPlayer,  // no player selected: nothing written (default profiles are never written)
  kWritten,
  kCreateFailed,  // reported to the user; the previous file is unchanged
  kRefusedName,   // a current name is not usable in a path: reported, nothing created
};

class ProfileStore {
 public:
  explicit ProfileStore(EditorPlatform& platform);

  // Takes the installation directory and the user's folder and builds the empty profile
  // with the current language's "None " text. Called once, before anything else.
  void Start();

  const std::string& InstallPath() const { return installPath_; }
  // The user's own folder: the game index and "profile\" (common/profiles/user_profiles.h).
  const std::string& UserPath() const { return userPath_; }
  GameTable& Table() { return table_; }
  const GameTable& Table() const { return table_; }
  ProfileFile& CurrentProfile() { return current_; }
  const ProfileFile& CurrentProfile() const { return current_; }
  const ProfileFile& EmptyProfile() const { return empty_; }
  // What each button of each set does while pressed. Set 0's hold choices also go, for earlier
  // versions, to the player's ".hold" file beside the ".vpr" file (common/profiles/hold_file.h);
  // the modes themselves, when some button does more than tap or hold, to the ".vpm" file.
  const ButtonModes& CurrentModes() const { return currentModes_; }
  void SetCurrentModes(const ButtonModes& modes) { currentModes_ = modes; }
  // Set 0's buttons that hold their last chord while held, as earlier versions read them (bit i =
  // button i + 1).
  std::uint32_t CurrentHolds() const { return HoldButtonsOfModes(currentModes_); }
  // Set 0's modes from hold choices: hold or tap.
  void SetCurrentHolds(std::uint32_t holds);
  // The current profile's timed macros (bit i of `present` = button i + 1), kept in the player's
  // ".vpm" file beside the ".vpr" file (common/profiles/macro_file.h). A panel's timed macro holds
  // only while the panel's ten-step record is the one written for it (KeepMacrosOfRecords).
  const TimedMacroSet& CurrentMacros() const { return currentMacros_; }
  TimedMacroSet& CurrentMacros() { return currentMacros_; }
  void SetCurrentMacros(const TimedMacroSet& macros) { currentMacros_ = macros; }
  // The shift set's macros (the buttons with the shift input held), in the same ".vpm" file. They
  // have no ten-step records: every button with keys has its macro here once StorePanels has run.
  const TimedMacroSet& ShiftMacros() const { return shiftMacros_; }
  TimedMacroSet& ShiftMacros() { return shiftMacros_; }
  // The timed macros of set 0 or 1.
  TimedMacroSet& MacrosOfSet(int set) { return set == 1 ? shiftMacros_ : currentMacros_; }
  const TimedMacroSet& MacrosOfSet(int set) const {
    return set == 1 ? shiftMacros_ : currentMacros_;
  }
  // The shift set and the modes as written beside the profile; the modes only where some button
  // does more than tap or hold, so that the hold choices say all for earlier versions.
  ShiftSideData CurrentShift() const;
  // Every button of both sets taps and plays nothing beyond the profile's records.
  void ClearSideChoices();
  // Drops the timed macro of each button whose record in the current profile is no longer the
  // ten-step record of that macro: its keys were recorded, cut, pasted or set to the default since,
  // by something that knew only the record.
  void KeepMacrosOfRecords();

  // Empty game = the root is selected; empty player = a game is selected. Cut to 29 characters.
  const char* CurrentGame() const { return currentGame_; }
  const char* CurrentPlayer() const { return currentPlayer_; }
  void SetCurrentGame(const char* game);
  void SetCurrentPlayer(const char* player);

  // The profile file of the current selection. False, with `path` untouched, when a current name is
  // not usable in a path (see name_rules.h).
  bool ProfilePath(std::string& path) const;
  // Fills the current profile from its file; a missing, unreadable or refused file gives the empty
  // profile, a short one keeps the empty profile's bytes after its end. The hold choices come
  // from the side file written with that very file, else none; the timed macros likewise.
  void LoadProfile();
  // Writes the profile file, then its side files with the hold choices and the timed macros (a
  // failure of any is reported; the side files are only written once the profile file is).
  SaveProfileResult SaveProfile();

  // Reads the index; entries the table does not show are kept for the next save, and the user is
  // told once which and why.
  bool LoadGameIndex();
  bool SaveGameIndex();
  const KeptIndexEntries& KeptEntries() const { return kept_; }
  // Reads CurrentGame, then CurrentPlayer, from the registry. False when either cannot be read.
  bool LoadCurrentSelection();
  bool SaveCurrentSelection();

 private:
  std::string PathText() const;

  EditorPlatform& platform_;
  std::string installPath_;
  std::string userPath_;
  GameTable table_{};
  KeptIndexEntries kept_;
  ProfileFile current_{};
  ButtonModes currentModes_{};
  TimedMacroSet currentMacros_{};
  TimedMacroSet shiftMacros_{};
  ProfileFile empty_{};
  char currentGame_[kNameBytes] = {};
  char currentPlayer_[kNameBytes] = {};
};
