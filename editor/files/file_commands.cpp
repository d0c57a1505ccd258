#include "editor/files/file_commands.h"

#include <cstring>
#include <string>

#include "common/messages.h"
#include "common/names.h"
#include "editor/files/chosen_profile.h"
#include "editor/files/file_string_ids.h"
#include "editor/store/file_messages.h"
#include "common/profiles/game_table.h"
#include "common/profiles/name_rules.h"
#include "editor/store/save_sequence.h"
#include "editor/store/string_ids.h"

namespace {

// Copies a listed name out of the table: the tree's handlers may change the table's rows later.
std::string Listed(const char* listed, const std::string& typed) {
  return listed != nullptr ? std::string(listed) : typed;
}

}  // namespace

FileCommands::FileCommands(ProfileStore& store, EditorPlatform& platform, FileCommandUi& ui,
                           FileCommandWindow& window)
    : store_(store), platform_(platform), ui_(ui), window_(window) {}

void FileCommands::ReportListFull() {
  platform_.ShowMessage(platform_.LoadText(kTextListFull), platform_.LoadText(kTextSettingsCaption),
                        MessageIcon::kWarning);
}

// A wrong folder gets a plain message, while a refused name is shown with its path, in which the
// name may already be cut. The return after the switch turns a value outside the enumeration into
// a refusal.
bool FileCommands::AcceptChosen(const ChosenProfile& chosen) {
  switch (chosen.verdict) {
    case ChosenProfileVerdict::kUsable:
      return true;
    case ChosenProfileVerdict::kOtherFolder:
      platform_.ShowMessage(platform_.LoadText(kTextFileNotInGame),
                            platform_.LoadText(kTextSettingsCaption), MessageIcon::kWarning);
      return false;
    case ChosenProfileVerdict::kRefusedName:
      ShowFileError(platform_, kTextCannotCreate, chosen.path, kTextWarningCaption,
                    MessageIcon::kWarning);
      return false;
  }
  return false;
}

FileCommandOutcome FileCommands::AddGame() {
  const std::string typed = ui_.RunAddGameDialog();
  if (typed.empty()) {
    return FileCommandOutcome::kCancelled;
  }
  // A listed name skips the name check and the room check below, since it adds no row: with a full
  // table, listed games can still be selected this way.
  const char* listed = ListedGame(store_.Table(), typed.c_str());
  if (listed == nullptr) {
    if (CheckGameName(typed.c_str()) != NameVerdict::kUsable) {
      ShowFileError(platform_, kTextCannotCreate, GameFolder(store_.UserPath(), typed.c_str()),
                    kTextWarningCaption, MessageIcon::kWarning);
      return FileCommandOutcome::kRefused;
    }
    if (CountGames(store_.Table()) == kMaxGames) {
      ReportListFull();
      return FileCommandOutcome::kRefused;
    }
  }
  // From here on the listed spelling is used: typing ARCADE when Arcade is listed works with
  // Arcade's folder and row.
  const std::string game = Listed(listed, typed);

  window_.SetChanged(true);
  store_.SetCurrentGame(game.c_str());
  store_.SetCurrentPlayer("");
  // A folder that cannot be made is not reported: the game is listed all the same, and Add Profile
  // reports the file it cannot create there.
  const std::string folder = GameFolder(store_.UserPath(), game.c_str());
  if (!ui_.FolderExists(folder)) {
    // The folder of all games first, when it went missing: else the game's folder cannot be
    // made and its first player would be refused as outside it.
    const std::string games = folder.substr(0, folder.find_last_of('\\'));
    if (!ui_.FolderExists(games)) {
      ui_.MakeFolder(games);
    }
    ui_.MakeFolder(folder);
  }
  if (listed != nullptr) {
    window_.SelectByNames(game.c_str(), "");
    return FileCommandOutcome::kSelected;
  }
  // The row goes in before the tree item, because inserting the item also selects it and runs the
  // window's handlers, and the game should be listed by then.
  InsertGame(store_.Table(), game.c_str());
  window_.InsertGameItem(game.c_str());
  return FileCommandOutcome::kAdded;
}

// Table first, then the tree item, as in AddGame. The caller has to have the player's file ready,
// since the selection loads the profile.
FileCommandOutcome FileCommands::ShowPlayer(const std::string& game, const std::string& player,
                                            bool listed) {
  if (listed) {
    window_.SelectByNames(game.c_str(), player.c_str());
    return FileCommandOutcome::kSelected;
  }
  InsertPlayer(store_.Table(), game.c_str(), player.c_str());
  window_.InsertPlayerItem(game.c_str(), player.c_str());
  return FileCommandOutcome::kAdded;
}

bool FileCommands::ChoosePlayer(ProfileDialog dialog, PlayerChoice& choice,
                                FileCommandOutcome& failed) {
  choice.game = store_.CurrentGame();
  const int row = FindGameRow(store_.Table(), choice.game.c_str());
  if (choice.game.empty() || row < 0) {
    failed = FileCommandOutcome::kUnavailable;
    return false;
  }
  const std::string folder = GameFolder(store_.UserPath(), choice.game.c_str());
  std::string path;
  if (!ui_.ChooseProfileFile(dialog, folder, path)) {
    failed = FileCommandOutcome::kCancelled;
    return false;
  }
  choice.chosen = CheckChosenProfile(path, folder);
  if (!AcceptChosen(choice.chosen)) {
    failed = FileCommandOutcome::kRefused;
    return false;
  }
  const char* listed =
      ListedPlayer(store_.Table(), choice.game.c_str(), choice.chosen.player.c_str());
  // Only a name not yet listed needs a free place, so a full game still accepts its own players.
  // row was checked above and is a valid index here.
  if (listed == nullptr && CountPlayers(store_.Table().rows[row]) == kMaxPlayers) {
    ReportListFull();
    failed = FileCommandOutcome::kRefused;
    return false;
  }
  choice.listed = listed != nullptr;
  choice.player = Listed(listed, choice.chosen.player);
  return true;
}

FileCommandOutcome FileCommands::AddProfile() {
  PlayerChoice choice;
  FileCommandOutcome failed = FileCommandOutcome::kCancelled;
  if (!ChoosePlayer(ProfileDialog::kAddProfile, choice, failed)) {
    return failed;
  }
  const std::string& game = choice.game;
  const std::string& player = choice.player;
  const ChosenProfile& chosen = choice.chosen;

  std::uint64_t size = 0;
  if (!ui_.OpenOrCreateFile(chosen.path, size)) {
    ShowFileError(platform_, kTextCannotCreate, chosen.path, kTextWarningCaption,
                  MessageIcon::kWarning);
    return FileCommandOutcome::kRefused;
  }
  window_.SetChanged(true);
  store_.SetCurrentPlayer(player.c_str());
  if (size == 0) {
    // A new (or empty) file starts as the empty profile named after its player.
    store_.CurrentProfile() = store_.EmptyProfile();
    store_.ClearSideChoices();
    SetNameField(store_.CurrentProfile().name, player.c_str());
    store_.SaveProfile();
  } else {
    store_.LoadProfile();
  }
  return ShowPlayer(game, player, choice.listed);
}

FileCommandOutcome FileCommands::Save() {
  FileCommandOutcome outcome = FileCommandOutcome::kNothingToSave;
  if (window_.Changed()) {
    SaveAndPublish(store_, window_.Panels(), platform_);
    const WindowRef agent = platform_.FindWindowByClass(kAgentWindowClass);
    // Without an agent window, neither the message is posted nor the controller poll started; the
    // save itself is already done.
    if (agent != 0) {
      platform_.PostToWindow(agent, WM_AGENT_ENABLE, 0, 0);
      window_.StartControllerTimer();
    }
    outcome = FileCommandOutcome::kSaved;
  }
  window_.SetChanged(false);
  return outcome;
}

FileCommandOutcome FileCommands::SaveAs() {
  PlayerChoice choice;
  FileCommandOutcome failed = FileCommandOutcome::kCancelled;
  if (!ChoosePlayer(ProfileDialog::kSaveAs, choice, failed)) {
    return failed;
  }
  const std::string& game = choice.game;
  const std::string& player = choice.player;

  // Cleared before the selection in ShowPlayer, whose handlers save a changed player being left:
  // these edits belong in the new player's file, not in the old one's.
  window_.SetChanged(false);
  store_.SetCurrentPlayer(player.c_str());
  // The profile with the panels' content goes to the new player's file; its name field stays.
  StorePanels(window_.Panels(), store_);
  // The file has to be written before ShowPlayer, whose selection loads the new player's profile.
  store_.SaveProfile();
  const FileCommandOutcome outcome = ShowPlayer(game, player, choice.listed);
  // The game remembers the player saved last (in the index, at the next Save).
  SetGamePlayer(store_.Table(), game.c_str(), player.c_str());
  return outcome;
}

// Without changes no question is asked. Yes and No both go on to close, No without saving here;
// Cancel returns before PostClose, so the window stays open.
FileCommandOutcome FileCommands::Exit() {
  if (window_.Changed()) {
    switch (ui_.AskToSave(platform_.LoadText(kTextSaveQuestion),
                          platform_.LoadText(kTextSettingsCaption))) {
      case SaveAnswer::kCancel:
        return FileCommandOutcome::kCancelled;
      case SaveAnswer::kYes:
        SaveAndPublish(store_, window_.Panels(), platform_);
        break;
      case SaveAnswer::kNo:
        break;
    }
  }
  window_.PostClose();
  return FileCommandOutcome::kClosing;
}

FileCommandOutcome FileCommands::CloseButton() {
  // The reset precedes the question, so it stays in effect even when the answer is Cancel.
  window_.ResetPanelAndRecording();
  return Exit();
}

FileCommandOutcome FileCommands::Calibrate() {
  // The applet starts whatever Save reports, and the caller gets Save's outcome, such as
  // kNothingToSave.
  const FileCommandOutcome outcome = Save();
  ui_.StartCalibration();
  return outcome;
}

FileCommandOutcome FileCommands::SetProgram(const std::string& program) {
  const int row = FindGameRow(store_.Table(), store_.CurrentGame());
  if (store_.CurrentGame()[0] == '\0' || row < 0) {
    return FileCommandOutcome::kUnavailable;
  }
  // An equal name counts as success but does not raise the changed flag. The comparison is exact,
  // so a different letter case goes on to the table.
  if (program == store_.Table().settings[row].program) {
    return FileCommandOutcome::kProgramSet;
  }
  // The flag is raised only after the table has accepted the name, so a refusal does not mark
  // unsaved changes.
  if (SetGameProgram(store_.Table(), store_.CurrentGame(), program.c_str()) != TableResult::kDone) {
    platform_.Beep();
    return FileCommandOutcome::kRefused;
  }
  window_.SetChanged(true);
  return FileCommandOutcome::kProgramSet;
}

FileCommandOutcome FileCommands::ChooseGameProgram() {
  if (FindGameRow(store_.Table(), store_.CurrentGame()) < 0) {
    return FileCommandOutcome::kUnavailable;
  }
  std::string path;
  if (!ui_.ChooseProgramFile(path)) {
    return FileCommandOutcome::kCancelled;
  }
  const std::size_t slash = path.find_last_of("\\/");
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // C:\Games\play.exe gives play.exe; a path ending in a separator leaves no name and counts as
  // cancelled.
  return name.empty() ? FileCommandOutcome::kCancelled : SetProgram(name);
}

// Compares the stored text, not the decoded timing: with an unknown text, choosing Standard would
// otherwise look unchanged and leave that text in place.
FileCommandOutcome FileCommands::SetKeyTiming(KeyTiming timing) {
  const int row = FindGameRow(store_.Table(), store_.CurrentGame());
  if (row < 0) {
    return FileCommandOutcome::kUnavailable;
  }
  // The value as stored: an unknown one, which plays as Standard, is replaced by the choice.
  if (std::strcmp(store_.Table().settings[row].keyTiming, KeyTimingText(timing)) != 0) {
    SetGameKeyTiming(store_.Table(), store_.CurrentGame(), timing);
    window_.SetChanged(true);
  }
  return FileCommandOutcome::kKeyTimingSet;
}

// On false, *timing is left untouched, so the caller must look at the result first.
bool FileCommands::CurrentKeyTiming(KeyTiming* timing) const {
  if (FindGameRow(store_.Table(), store_.CurrentGame()) < 0) {
    return false;
  }
  *timing = GameKeyTiming(store_.Table(), store_.CurrentGame());
  return true;
}

// An already empty program is turned away here, because SetProgram would report kProgramSet for
// it.
FileCommandOutcome FileCommands::ClearGameProgram() {
  const int row = FindGameRow(store_.Table(), store_.CurrentGame());
  if (row < 0 || store_.Table().settings[row].program[0] == '\0') {
    return FileCommandOutcome::kUnavailable;
  }
  return SetProgram("");
}
