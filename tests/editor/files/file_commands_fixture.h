// The file commands over the in-memory platform, a window that keeps its tree as a list of names
// and runs the selection's effect (current names, profile loaded onto the panels, changed flag),
// and dialogs that answer what the test sets.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/names.h"
#include "editor/files/file_commands.h"
#include "common/profiles/name_rules.h"
#include "editor/store/profile_store.h"
#include "tests/support/held_panels.h"
#include "tests/editor/store/fake_editor_platform.h"

// Answers the commands' questions from the public fields and keeps a record of the dialogs, so a
// test sets the answer first, runs a command and then looks at the record. Files and folders go to
// the platform object passed in, the one the store works on as well.
class FakeUi : public FileCommandUi {
 public:
  struct Shown {
    ProfileDialog dialog;
    std::string folder;
  };

  explicit FakeUi(FakeEditorPlatform& disk) : disk_(disk) {}

  std::string RunAddGameDialog() override {
    ++addGameDialogs;
    return enteredGame;
  }
  // The request is recorded before the answer is looked at, so a cancelled dialog also leaves an
  // entry in `shown`. On cancel `path` keeps its old value.
  bool ChooseProfileFile(ProfileDialog dialog, const std::string& folder,
                         std::string& path) override {
    shown.push_back({dialog, folder});
    if (!chosenFile) {
      return false;
    }
    path = *chosenFile;
    return true;
  }
  bool ChooseProgramFile(std::string& path) override {
    ++programDialogs;
    if (!chosenProgram) {
      return false;
    }
    path = *chosenProgram;
    return true;
  }
  SaveAnswer AskToSave(const std::string& text, const std::string& caption) override {
    questions.push_back(caption + ": " + text);
    return answer;
  }
  bool FolderExists(const std::string& path) override { return disk_.folders.count(path) != 0; }
  // The parent folder is not checked: a folder below a missing one can be made here.
  bool MakeFolder(const std::string& path) override {
    if (unmakeable.count(path) != 0) {
      return false;
    }
    disk_.folders.insert(path);
    return true;
  }
  // Paths name files and folders whatever their letter case, as on the system.
  bool OpenOrCreateFile(const std::string& path, std::uint64_t& size) override {
    for (const auto& [name, bytes] : disk_.files) {
      if (SameNameIgnoringCase(name.c_str(), path.c_str())) {
        size = bytes.size();
        return true;
      }
    }
    // "C:\Zolvan\profile\Doom\Anna.vpr" gives "C:\Zolvan\profile\Doom". A new file is refused
    // unless that folder is listed.
    const std::string folder = path.substr(0, path.rfind('\\'));
    const bool folderExists = std::any_of(
        disk_.folders.begin(), disk_.folders.end(),
        [&](const std::string& f) { return SameNameIgnoringCase(f.c_str(), folder.c_str()); });
    if (!folderExists) {
      return false;
    }
    disk_.files[path] = "";
    size = 0;
    return true;
  }
  void StartCalibration() override {
    ++calibrations;
    // Noted at the moment calibration starts, because afterwards a test could no longer tell
    // whether the map was written before or after it.
    mapWrittenBeforeCalibration = disk_.HasRegistryValue(kValueButtonMap);
  }

  std::string enteredGame;
  std::optional<std::string> chosenFile;     // nullopt: the dialog is cancelled
  std::optional<std::string> chosenProgram;  // the same for the program dialog
  int programDialogs = 0;
  SaveAnswer answer = SaveAnswer::kCancel;
  // Paths for which MakeFolder fails.
  std::set<std::string> unmakeable;
  int addGameDialogs = 0;
  std::vector<Shown> shown;
  std::vector<std::string> questions;
  int calibrations = 0;
  bool mapWrittenBeforeCalibration = false;

 private:
  FakeEditorPlatform& disk_;
};

// Ties the tree to the store the way the commands expect: a selection changes the current names,
// loads that profile and fills the panels. Tests read the public fields, and also set them to
// start from a known state.
class FakeWindow : public FileCommandWindow {
 public:
  struct Item {
    std::string game;
    std::vector<std::string> players;
  };

  explicit FakeWindow(ProfileStore& store) : store_(store) {}

  bool Changed() const override { return changed; }
  void SetChanged(bool value) override { changed = value; }
  ButtonPanels& Panels() override { return panels; }
  // Like the tree, selecting the selected item again changes nothing.
  void SelectByNames(const char* game, const char* player) override {
    if (selected != std::make_pair(std::string(game), std::string(player))) {
      Select(game, player);
    }
  }
  // Goes before the first item with a greater name, so "Heretic" lands between "Doom" and "Quake".
  // The comparison is by character code, which puts capitals before small letters.
  void InsertGameItem(const char* game) override {
    const auto at =
        std::find_if(tree.begin(), tree.end(), [&](const Item& item) { return item.game > game; });
    tree.insert(at, {game, {}});
    Select(game, "");
  }
  // The player goes to the end of the game's list, unsorted. If the game is not in the tree
  // nothing is inserted, yet the pair is still selected.
  void InsertPlayerItem(const char* game, const char* player) override {
    for (Item& item : tree) {
      if (item.game == game) {
        item.players.emplace_back(player);
      }
    }
    Select(game, player);
  }
  void ResetPanelAndRecording() override { ++resets; }
  void StartControllerTimer() override { ++controllerTimers; }
  void PostClose() override { ++closes; }

  // What the tree's selection handlers do once a new item is selected.
  void Select(const std::string& game, const std::string& player) {
    selected = {game, player};
    ++selections;
    changed = true;
    store_.SetCurrentGame(game.c_str());
    store_.SetCurrentPlayer(player.c_str());
    store_.LoadProfile();
    LoadPanels(store_, panels);
  }

  bool changed = false;
  HeldPanels panels;
  std::vector<Item> tree;
  std::pair<std::string, std::string> selected;
  int selections = 0;
  int resets = 0;
  int controllerTimers = 0;
  int closes = 0;

 private:
  ProfileStore& store_;
};

// Installed in C:\Zolvan with the games Doom (Ann, Bob) and Quake (Cid); Ann is selected and
// nothing is changed, as after start-up.
class FileCommandsTest : public ::testing::Test {
 protected:
  static constexpr char kInstall[] = "C:\\Zolvan";
  static constexpr char kIndex[] = "C:\\Zolvan\\ProfileIndex.dat";
  static constexpr char kDoom[] = "C:\\Zolvan\\profile\\Doom";
  // Quake is row 0 of the table and Doom row 1, the reverse of the tree. Save writes its lines
  // with \r\n and puts Number after the names, so a file still equal to this text has not been
  // rewritten.
  static constexpr char kIndexText[] =
      "[Games]\nNumber=2\n0=Quake\n1=Doom\nRootTitle=Games of Zolvan\n"
      "[Doom]\nNumber=2\n0=Ann\n1=Bob\n[Quake]\nNumber=1\n0=Cid\n";

  FileCommandsTest() {
    fake.installFolder = kInstall;
    fake.folders = {kInstall, "C:\\Zolvan\\profile", "C:\\Zolvan\\defaultprofile", kDoom,
                    "C:\\Zolvan\\profile\\Quake"};
    // Tests compare messages with these texts word for word, including the spelling and the space
    // at the end of "None ".
    fake.texts = {{3, "Warning"},
                  {17, "Save changes?"},
                  {28, "Settings"},
                  {39, "Cann't open"},
                  {40, "Error"},
                  {41, "Cann't create"},
                  {42, "The file cann't match the game !"},
                  {43, "None "},
                  {53, "Full"}};
    fake.files[kIndex] = kIndexText;
    fake.files[PlayerFile("Ann")] = Bytes(Named("Ann"));
    fake.files[PlayerFile("Bob")] = Bytes(Named("Bob"));
    // The files must be in place by now: the index is read here and Ann's profile by the Select
    // below.
    store.Start();
    EXPECT_TRUE(store.LoadGameIndex());
    // The tree is filled by hand and has to agree with kIndexText. Cid is listed but has no file
    // on the disk.
    window.tree = {{"Doom", {"Ann", "Bob"}}, {"Quake", {"Cid"}}};
    window.Select("Doom", "Ann");
    // Select has just set the flag and counted one selection. Both are put back so that a test can
    // read them as the work of its command alone.
    window.changed = false;
    window.selections = 0;
  }

  static std::string PlayerFile(const std::string& player, const std::string& game = "Doom") {
    return std::string(kInstall) + "\\profile\\" + game + "\\" + player + ".vpr";
  }
  // The raw image of the struct, which is also what a profile file holds, so whole files can be
  // compared at once.
  static std::string Bytes(const ProfileFile& profile) {
    return std::string(reinterpret_cast<const char*>(&profile), sizeof profile);
  }
  // A profile whose name field and panel texts tell where it came from.
  static ProfileFile Named(const std::string& name) {
    // Zeroed first, so the bytes behind each text are the same in every profile made here.
    ProfileFile p{};
    std::snprintf(p.name, sizeof p.name, "%s", name.c_str());
    for (int k = 0; k < kAssignments; ++k) {
      // Entry 4 of Ann becomes "Ann 4". Panel 0 shows entry 4, panel 1 entry 5 and so on.
      std::snprintf(p.assignment[k].text, sizeof p.assignment[k].text, "%s %d", name.c_str(), k);
    }
    return p;
  }
  ProfileFile FileProfile(const std::string& path) {
    ProfileFile p{};
    // A missing file makes `at` throw, which fails the test. A file of the wrong size is reported
    // below, and the copy then stops at the shorter length.
    const std::string& bytes = fake.files.at(path);
    EXPECT_EQ(bytes.size(), sizeof p) << path;
    std::memcpy(&p, bytes.data(), std::min(bytes.size(), sizeof p));
    return p;
  }
  std::vector<std::string> Players(const char* game) const {
    std::vector<std::string> names;
    const int row = FindGameRow(store.Table(), game);
    // A negative row means the game is not in the table; the list is then empty.
    for (int j = 0; row >= 0 && j < CountPlayers(store.Table().rows[row]); ++j) {
      names.emplace_back(store.Table().rows[row].players[j]);
    }
    return names;
  }
  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& m : fake.messages) {
      texts.push_back(m.caption + ": " + m.text);
    }
    return texts;
  }

  // Members are built in this order and each takes references to earlier ones, so the platform
  // stays first and the commands last.
  FakeEditorPlatform fake;
  ProfileStore store{fake};
  FakeUi ui{fake};
  FakeWindow window{store};
  FileCommands commands{store, fake, ui, window};
};
