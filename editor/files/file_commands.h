// The File menu's commands and the save before calibration, as sequences over the profile store,
// the window (tree, panels, changed flag) and the dialogs. The main window's handlers call these.
//
// Beyond the plain sequences, every command checks before it touches the disk: a game or player
// name the store would refuse, a file outside the current game's folder or not a ".vpr" file, and a
// full table (20 games, 15 players in a game) are reported and change nothing, on disk or in the
// tree. A name that differs from a listed one only in letter case is that listed game or player.
#pragma once

#include "editor/files/chosen_profile.h"
#include "editor/files/file_command_ui.h"
#include "editor/files/file_command_window.h"
#include "editor/store/editor_platform.h"
#include "editor/store/profile_store.h"

inline constexpr std::size_t kLongestNewGameName = 20;  // what the Add Game dialog accepts

enum class FileCommandOutcome {
  kCancelled,    // dialog or question cancelled, or nothing entered: nothing changed
  kUnavailable,  // the command does not apply to the selection: nothing changed
  kRefused,      // reported to the user: nothing changed
  kSelected,     // the name was listed: its tree item was selected
  kAdded,        // a new game or player is in the table and the tree, and selected
  kSaved,        // saved and published (Save, or Exit answered with Yes)
  kNothingToSave,
  kClosing,     // the window was asked to close
  kProgramSet,  // the game's program was set or cleared (in the table; the index at the next Save)
  kKeyTimingSet,  // the game's key timing was chosen (in the table; the index at the next Save)
};

class FileCommands {
 public:
  FileCommands(ProfileStore& store, EditorPlatform& platform, FileCommandUi& ui,
               FileCommandWindow& window);

  FileCommandOutcome AddGame();
  FileCommandOutcome AddProfile();
  // Saves and publishes when there are changes, then switches macro output off at the agent (while
  // the editor is in front) and starts the controller poll; clears the changed flag either way.
  FileCommandOutcome Save();
  FileCommandOutcome SaveAs();
  // Asks Yes / No / Cancel when there are changes; Yes saves and publishes; then closes.
  FileCommandOutcome Exit();
  // The title bar's close button: ends the panel selection and any recording, then as Exit.
  FileCommandOutcome CloseButton();
  // Save as above, then the calibration applet.
  FileCommandOutcome Calibrate();
  // "Game program...": the program of the current game (the selected game, or the selected
  // player's), chosen in an open dialog for ".exe" files. Only its file name is kept; the agent
  // brings in the game's profile while that program is in front.
  FileCommandOutcome ChooseGameProgram();
  // The current game names no program any more; unavailable when it names none.
  FileCommandOutcome ClearGameProgram();
  // "Key timing": how fast the current game reads the keys, which sets the tick period the agent
  // hands the driver with the game's table. Choosing the timing it has changes nothing; any choice
  // replaces a stored value that names no timing.
  FileCommandOutcome SetKeyTiming(KeyTiming timing);
  // The current game's key timing, for the menu's check mark; false when no game is current.
  bool CurrentKeyTiming(KeyTiming* timing) const;

 private:
  // Reports why a chosen file is refused; true when it is usable.
  bool AcceptChosen(const ChosenProfile& chosen);
  void ReportListFull();
  // A player file of the current game chosen in `dialog` and checked (folder, extension, name, room
  // in the table); false with the outcome to return when there is none.
  struct PlayerChoice {
    std::string game;
    std::string player;  // the listed spelling when the name is listed
    bool listed = false;
    ChosenProfile chosen;
  };
  bool ChoosePlayer(ProfileDialog dialog, PlayerChoice& choice, FileCommandOutcome& failed);
  // Sets the current game's program (empty: none); marks the change when it differs.
  FileCommandOutcome SetProgram(const std::string& program);
  // Puts the player into the table and the tree, or selects the listed one.
  FileCommandOutcome ShowPlayer(const std::string& game, const std::string& player, bool listed);

  ProfileStore& store_;
  EditorPlatform& platform_;
  FileCommandUi& ui_;
  FileCommandWindow& window_;
};
