// The file commands with the real dialogs, files, registry and agent: the open and save dialogs
// typed into, the message when a file is outside the game's folder, Save reaching the driver
// through the agent, and the save question answered with each button. The window's own part (tree,
// panels, changed flag) is a small stand-in: the editor's main window supplies it in the program.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "common/control_codes.h"
#include "common/macro_table.h"
#include "common/names.h"
#include "editor/files/file_commands.h"
#include "common/profiles/game_table.h"
#include "common/profiles/name_rules.h"
#include "editor/win32/dialogs/win32_file_command_ui.h"
#include "tests/wine/support/installed_editor_platform.h"
#include "tests/support/held_panels.h"
#include "tests/wine/agent/agent_wine_support.h"
#include "tests/wine/editor_files/dialog_driver.h"
#include "tests/wine/support/wine_test.h"

namespace {

// Not in the order a save writes, so that a rewrite shows.
constexpr char kIndex[] =
    "[Games]\r\nNumber=2\r\n0=Doom\r\n1=Quake\r\nRootTitle=Games\r\n"
    "[Doom]\r\nNumber=1\r\n0=Ann\r\n[Quake]\r\nNumber=0\r\n";
// The caption of the program's message boxes. It serves both to find a box by its title and to
// check it.
constexpr char kSettingsCaption[] = "Zolvan Game Controller Settings";

// The main window's part: a real owner window for the dialogs, the tree as names.
class HostWindow : public FileCommandWindow {
 public:
  // Keeps only a reference to the store, so the store must outlive this window.
  explicit HostWindow(ProfileStore& store) : store_(store) {
    // The dialogs need a real owner: WaitForPopup starts from this window to find the message box
    // in front of it.
    window = CreateWindowExA(0, "STATIC", "File commands", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40,
                             500, 300, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  }
  ~HostWindow() override { DestroyWindow(window); }

  bool Changed() const override { return changed; }
  void SetChanged(bool value) override { changed = value; }
  ButtonPanels& Panels() override { return panels; }
  void SelectByNames(const char* game, const char* player) override { Select(game, player); }
  // A new game has no player selected yet, hence the empty name.
  void InsertGameItem(const char* game) override { Select(game, ""); }
  // Notes the name and then selects it, so the store and the panels move on to the added player.
  void InsertPlayerItem(const char* game, const char* player) override {
    players.emplace_back(player);
    Select(game, player);
  }
  void ResetPanelAndRecording() override {}
  void StartControllerTimer() override {}
  // Only counts the request, so a test can tell whether Exit went through while the window stays
  // usable.
  void PostClose() override { ++closes; }

  // Both names are set before the profile is loaded, and the panels are filled last, from the
  // loaded profile. It marks the configuration as changed, so a caller that wants a clean start
  // must reset the flag afterwards.
  void Select(const std::string& game, const std::string& player) {
    changed = true;
    store_.SetCurrentGame(game.c_str());
    store_.SetCurrentPlayer(player.c_str());
    store_.LoadProfile();
    LoadPanelsFromProfile(store_.CurrentProfile(), panels);
  }

  HWND window = nullptr;
  bool changed = false;
  HeldPanels panels;
  std::vector<std::string> players;
  int closes = 0;

 private:
  ProfileStore& store_;
};

// A user's folder with Doom (player Ann, who has a file) and Quake (no players), Ann selected.
struct Editor {
  // The members are already built when this body runs. It puts the files on disk first, then lets
  // the store read them, then selects Ann.
  Editor() {
    CreateDirectoryA(wt::UserPath("profile").c_str(), nullptr);
    CreateDirectoryA(wt::UserPath("profile\\Doom").c_str(), nullptr);
    CreateDirectoryA(wt::UserPath("profile\\Quake").c_str(), nullptr);
    // The tests share one user folder. A Zed.vpr left by the Save As test, for example, would
    // break the check that a refused file was not copied into Doom.
    for (const char* stale : {"profile\\Doom\\Anna.vpr", "profile\\Doom\\Zed.vpr",
                              "profile\\Quake\\Zed.vpr", "profile\\Doom\\Zed"}) {
      DeleteFileA(wt::UserPath(stale).c_str());
    }
    // A profile file is this structure byte for byte. Zeroing it first leaves the unset fields as
    // empty text.
    ProfileFile ann{};
    std::strcpy(ann.name, "Ann");
    std::strcpy(ann.assignment[4].text, "A ");
    // The index is written anew for each Editor, so whatever an earlier test saved there is
    // undone.
    ok = wt::WriteWholeFile(wt::UserPath("ProfileIndex.dat"), kIndex) &&
         wt::WriteWholeFile(wt::UserPath("profile\\Doom\\Ann.vpr"),
                            std::string(reinterpret_cast<const char*>(&ann), sizeof ann));
    store.Start();
    ok = ok && store.LoadGameIndex();
    // Both the platform and the dialogs' side get the host window as owner, so what they show
    // belongs to it.
    platform.SetOwnerWindow(host.window);
    ui.SetOwnerWindow(host.window);
    host.Select("Doom", "Ann");
    // Select has just set the flag. Clearing it lets the tests see whether the command itself
    // changes anything.
    host.changed = false;
  }

  // A missing file reads as a marker text rather than as empty, because an empty file is a valid
  // starting point in these tests.
  std::string File(const std::string& relative) const {
    return wt::ReadWholeFile(wt::UserPath(relative)).value_or("<missing>");
  }
  std::vector<std::string> Players(const char* game) const {
    std::vector<std::string> names;
    const int row = FindGameRow(store.Table(), game);
    // The row is tested first, so an unknown game gives an empty list instead of an access before
    // the table.
    for (int j = 0; row >= 0 && j < CountPlayers(store.Table().rows[row]); ++j) {
      names.emplace_back(store.Table().rows[row].players[j]);
    }
    return names;
  }

  bool ok = false;
  // The order of these members matters: each is built from those above it, and they are destroyed
  // in reverse. Moving the store below the host, for instance, would bind the host to an object
  // not yet built.
  InstalledEditorPlatform platform{GetModuleHandleA(nullptr)};
  ProfileStore store{platform};
  HostWindow host{store};
  Win32FileCommandUi ui{platform, nullptr};
  FileCommands commands{store, platform, ui, host};
};

// Waits for a window in front of `under` (a message box or a prompt); nullptr when none came.
HWND WaitForPopup(HWND under, DWORD timeoutMs = 5000) {
  HWND popup = nullptr;
  wt::WaitUntil(
      [&] {
        popup = GetLastActivePopup(under);
        return popup != nullptr && popup != under && IsWindowVisible(popup);
      },
      timeoutMs);
  // Checked again because the wait may have timed out, which leaves the owner itself in the
  // variable, or a popup not yet visible.
  return popup != under && popup != nullptr && IsWindowVisible(popup) ? popup : nullptr;
}

// Types a name into the file dialog and presses Enter. The files chosen here exist: under Wine (8,
// Xvfb) the open dialog stops answering once its "create the file?" prompt is answered Yes, so an
// empty file stands for the new one (the command sees the same: a file of size 0).
void ChooseInFileDialog(const std::string& title, const std::string& name,
                        const std::string& shot = "") {
  HWND dialog = WaitForDialog(title);
  if (dialog == nullptr) {
    wt::Fail(__FILE__, __LINE__, "no file dialog " + title);
    return;
  }
  if (!shot.empty()) {
    // The picture is taken before typing, since Return closes the dialog.
    ShootWindow(shot, dialog);
  }
  TypeInto(dialog, name, {"Return"});
}

WT_TEST(AddProfileWithANewNameCreatesTheEmptyProfile) {
  Editor e;
  WT_REQUIRE(e.ok);
  WT_REQUIRE(wt::WriteWholeFile(wt::UserPath("profile\\Doom\\Anna.vpr"), ""));
  FileCommandOutcome outcome{};
  RunDriven([&] { outcome = e.commands.AddProfile(); },
            [&] { ChooseInFileDialog("Add Profile", "Anna", "editor-add-profile"); },
            "Add Profile");
  WT_CHECK_EQ(outcome, FileCommandOutcome::kAdded);
  const std::string file = e.File("profile\\Doom\\Anna.vpr");
  // The size is required first, so the copy below cannot read past the end of a short file.
  WT_REQUIRE(file.size() == sizeof(ProfileFile));
  ProfileFile anna;
  std::memcpy(&anna, file.data(), sizeof anna);
  WT_CHECK_EQ(std::string(anna.name), std::string("Anna"));
  for (const ButtonAssignment& a : anna.assignment) {
    WT_CHECK_EQ(std::string(a.text), std::string("None "));
  }
  WT_CHECK(e.Players("Doom") == (std::vector<std::string>{"Ann", "Anna"}));
  WT_CHECK(e.host.changed);
  // Adding puts the player in the table in memory but not in the index on disk. The starting text
  // is in an order no save would write, so equality means it was not rewritten.
  WT_CHECK_EQ(e.File("ProfileIndex.dat"), std::string(kIndex));
}

WT_TEST(AddProfileFromAnotherFolderShowsTheMessageAndChangesNothing) {
  Editor e;
  WT_REQUIRE(e.ok);
  WT_REQUIRE(wt::WriteWholeFile(wt::UserPath("profile\\Quake\\Zed.vpr"), "Quake's"));
  std::string message = "none";
  FileCommandOutcome outcome{};
  RunDriven([&] { outcome = e.commands.AddProfile(); },
            [&] {
              // The path is relative to Doom's folder, where the dialog opens, and so leads to an
              // existing file of the other game.
              ChooseInFileDialog("Add Profile", "..\\Quake\\Zed");
              HWND box = WaitForDialog(kSettingsCaption);
              if (box == nullptr) {
                return;
              }
              // Caption and text are joined so that one comparison covers both.
              message = Text(box) + ": " + MessageBoxText(box);
              ShootWindow("editor-file-not-in-game", box);
              TypeInto(box, "", {"Return"});
            },
            "Add Profile");
  WT_CHECK_EQ(outcome, FileCommandOutcome::kRefused);
  WT_CHECK_EQ(message, std::string(kSettingsCaption) + ": The file cann't match the game !");
  // A refusal must neither overwrite the file chosen in Quake nor make a copy of it in Doom.
  WT_CHECK_EQ(e.File("profile\\Quake\\Zed.vpr"), std::string("Quake's"));
  WT_CHECK_EQ(e.File("profile\\Doom\\Zed.vpr"), std::string("<missing>"));
  WT_CHECK(e.Players("Doom") == (std::vector<std::string>{"Ann"}));
  WT_CHECK(e.Players("Quake").empty());
  WT_CHECK(!e.host.changed);
}

WT_TEST(SaveAsWritesThePanelsToTheTypedPlayer) {
  Editor e;
  WT_REQUIRE(e.ok);
  // Panel 1 is button 2. The first four assignments in the file come before the buttons, so panel
  // n is stored as assignment n + 4, here 5.
  std::strcpy(e.host.panels.held[1].text, "Saved as ");
  e.host.changed = true;
  FileCommandOutcome outcome{};
  RunDriven([&] { outcome = e.commands.SaveAs(); }, [&] { ChooseInFileDialog("Save As", "Zed"); },
            "Save As");
  WT_CHECK_EQ(outcome, FileCommandOutcome::kAdded);
  const std::string file = e.File("profile\\Doom\\Zed.vpr");
  WT_REQUIRE(file.size() == sizeof(ProfileFile));
  ProfileFile zed;
  std::memcpy(&zed, file.data(), sizeof zed);
  // The typed name decides the file and the entry in the player list; the name stored inside is
  // still the one loaded with Ann's profile.
  WT_CHECK_EQ(std::string(zed.name), std::string("Ann"));
  WT_CHECK_EQ(std::string(zed.assignment[5].text), std::string("Saved as "));
  WT_CHECK(e.Players("Doom") == (std::vector<std::string>{"Ann", "Zed"}));
}

WT_TEST(SavePublishesTheMapAndTheAgentHandsItToTheDriver) {
  Editor e;
  WT_REQUIRE(e.ok);
  FakeDriver driver;
  WT_REQUIRE(driver.Start());
  agent_test::RunningAgent agent = agent_test::StartAgent();
  WT_REQUIRE(agent.window != nullptr);
  // The agent hands over a table when it starts. That call is awaited and then cleared, so that
  // the later wait can only be met by the table that Save brings about.
  WT_REQUIRE(driver.WaitForCalls(1, IOCTL_SET_MACRO_TABLE, 1, 5000));
  driver.ClearCalls();

  // Ctrl+C on button 1, as recorded.
  e.host.panels.held[0] = ButtonAssignment{"Ctrl+C ", {2, {2}, {0x1D, 0x2E}}};
  e.host.changed = true;
  WT_CHECK_EQ(e.commands.Save(), FileCommandOutcome::kSaved);
  WT_CHECK(!e.host.changed);

  HKEY key = nullptr;
  std::vector<std::uint8_t> map(2000);
  DWORD size = static_cast<DWORD>(map.size());
  // The map is the user's own: it goes into their hive.
  WT_REQUIRE(RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &key) == ERROR_SUCCESS);
  RegQueryValueExA(key, kValueButtonMap, nullptr, nullptr, map.data(), &size);
  RegCloseKey(key);
  // 1274 bytes are 14 records of 91. Button 1 is record 4, which starts at byte 364, so its two
  // scan codes are at bytes 375 and 376.
  WT_CHECK_EQ(size, 1274u);
  WT_CHECK(map[91 * 4 + 11] == 0x1D && map[91 * 4 + 12] == 0x2E);

  WT_REQUIRE(driver.WaitForCalls(1, IOCTL_SET_MACRO_TABLE, 1, 5000));
  const auto table = driver.table();
  MacroRecord record;
  // Button 1 is record 4 in the driver's table too. Ctrl and C must arrive as one step of two
  // keys, pressed together, not as two steps.
  std::memcpy(&record, table.data() + sizeof(MacroRecord) * 4, sizeof record);
  WT_CHECK_EQ(record.stepCount, 1);
  WT_CHECK_EQ(record.keyCount[0], 2);
  WT_CHECK(record.slot[0][0] == 0x1D && record.slot[0][1] == 0x2E);
  // Macro output is off while the editor is in front.
  WT_CHECK(wt::WaitUntil([&] { return !driver.Calls(1, IOCTL_SET_MACRO_ENABLE).empty(); }, 3000));
  // Read only after a call has been seen, since before that the value would say nothing about what
  // the agent sent.
  WT_CHECK_EQ(driver.macroEnable(), 0u);
  // The assignments begin at byte 30 and take 347 bytes each, so button 1's text starts at 30 + 4
  // * 347 = 1418.
  WT_CHECK_EQ(e.File("profile\\Doom\\Ann.vpr").substr(30 + 347 * 4, 7), std::string("Ctrl+C "));
  agent.process.Kill();
}

// Each row gives the key that answers the question, whether the window is then asked to close, and
// whether the files are written. Cancel does neither, No only closes, Yes does both.
WT_TEST(ExitAsksAndEachAnswerDoesWhatItSays) {
  struct Row {
    const char* label;
    const char* key;
    bool closed;
    bool saved;
  };
  const Row rows[] = {
      {"Cancel", "Escape", false, false},
      {"No", "n", true, false},
      {"Yes", "y", true, true},
  };
  for (const Row& row : rows) {
    wt::Case c(row.label);
    // A new Editor for each row restores the files and the flag, so no answer depends on the one
    // before.
    Editor e;
    WT_REQUIRE(e.ok);
    std::strcpy(e.host.panels.held[0].text, "Changed ");
    e.host.changed = true;
    std::string question = "none";
    RunDriven([&] { e.commands.Exit(); },
              [&] {
                // The box is looked for through its owner, so it is found whatever its caption
                // says.
                HWND box = WaitForPopup(e.host.window);
                if (box == nullptr) {
                  return;
                }
                question = MessageBoxText(box);
                if (std::string(row.label) == "Cancel") {
                  ShootWindow("editor-save-question", box);
                }
                TypeInto(box, "", {row.key});
              },
              kSettingsCaption);
    // If no box came, the text is still "none" and this check fails, even though the clean-up
    // ended the command.
    WT_CHECK_EQ(question, std::string("The current configuration is different from the old "
                                      "one!\nDo your want to save the new configuration?"));
    WT_CHECK_EQ(e.host.closes, row.closed ? 1 : 0);
    // The flag stays set after every answer, even Yes, unlike after a plain Save.
    WT_CHECK(e.host.changed);
    // A save writes the index in another order than the starting text, so any difference shows
    // that it ran. The profile is checked separately below, at the same offset of 1418 bytes.
    WT_CHECK_EQ(e.File("ProfileIndex.dat") != kIndex, row.saved);
    WT_CHECK_EQ(e.File("profile\\Doom\\Ann.vpr").substr(30 + 347 * 4, 8) == "Changed ", row.saved);
  }
}

}  // namespace
