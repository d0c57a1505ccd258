// What tools/run.sh shows under Wine once the editor's main window is in place (not a test): the
// whole chain from a recording in the editor to the keys a program gets. Over the sample
// installation, with notepad, the driver host and the agent running, it drives the editor as a
// user would: selects the player Ann in the tree, clicks the panel of button 2, types Shift+H, i,
// Pause and Ctrl+S; then presses button 2 of the controller through the driver host and checks
// that notepad received "Hi". Each step is saved as a screenshot (shots/run-<n>-<step>.png). With
// BRANNOC_KEEP_RUNNING=1 in the environment the programs stay up until the user closes the editor.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/names.h"
#include "common/profile_file.h"
#include "driverhost/win32/host_window.h"
#include "tests/wine/driverhost/host_link.h"
#include "tests/wine/editor_files/real_editor.h"
#include "tests/wine/support/editor_steps.h"

using namespace hostlink;

namespace {

constexpr int kGameTree = 314;
constexpr int kPanel2 = 318;
constexpr DWORD kStepPauseMs = 600;

// A picture of the display, with the rectangle of the window it is about beside it for cropping
// (tests/wine/editor_files/update_guide_screenshots.sh).
void Step(const char* shot, const char* what, HWND window) {
  Sleep(kStepPauseMs);
  std::printf("run: %s\n", what);
  std::fflush(stdout);
  ShootWindow(shot, window);
}

// The key part of assignment 5 (button 2) as published in "ButtonMap".
std::string PublishedButton2() {
  HKEY key = nullptr;
  unsigned char map[2048] = {};
  DWORD size = sizeof map;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return "";
  }
  RegQueryValueExA(key, kValueButtonMap, nullptr, nullptr, map, &size);
  RegCloseKey(key);
  return size == 1274 ? std::string(reinterpret_cast<char*>(map) + 91 * 5, 91) : "";
}

}  // namespace

WT_TEST(RecordSaveAndPlay) {
  char keep[8] = {};
  GetEnvironmentVariableA("BRANNOC_KEEP_RUNNING", keep, sizeof keep);
  WT_REQUIRE(ImportSettings());
  // The installation's files as laid out: the editor saves only into the user's own folder.
  const auto installedIndex = wt::ReadWholeFile(wt::InstallPath(kGameIndexFile));
  const auto installedAnn = wt::ReadWholeFile(wt::InstallPath("profile\\Doom\\Ann.vpr"));
  WT_REQUIRE(installedIndex.has_value() && installedAnn.has_value());
  Notepad notepad = StartNotepad();
  WT_REQUIRE(notepad.window != nullptr);
  MoveWindow(notepad.window, 580, 420, 420, 300, TRUE);
  wt::Process host = StartHost("--control --window");
  WT_REQUIRE(host.started());
  if (HWND controller = wt::WaitForWindow(kHostWindowClass, 5000)) {
    SetWindowPos(controller, nullptr, 640, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  wt::Process agent = StartAgent(1000);
  WT_REQUIRE(agent.started());
  wt::Process editorProcess;
  HWND editor = StartEditor(&editorProcess);
  WT_REQUIRE(editor != nullptr);
  Step("run-1-started", "the driver host, the agent, notepad and the editor are running", editor);

  // The editor starts on the remembered player, Bob; Ann is the item above him.
  WT_CHECK(ClickControl(editor, kGameTree, 6));
  WT_CHECK(wt::Xdotool({"key", "Up"}));
  Step("run-2-player", "selected the player Ann in the tree", editor);

  WT_CHECK(ClickControl(editor, kPanel2));
  Step("run-3-panel", "clicked the panel of button 2: recording", editor);

  // Shift is held across the H, as a hand types it: xdotool's "shift+h" lets Shift go first,
  // which records Shift and H as two steps.
  WT_CHECK(wt::Xdotool({"keydown", "shift"}));
  WT_CHECK(wt::Xdotool({"key", "h"}));
  WT_CHECK(wt::Xdotool({"keyup", "shift"}));
  for (const char* key : {"i", "Pause"}) {
    Sleep(250);
    WT_CHECK(wt::Xdotool({"key", key}));
  }
  Step("run-4-recorded", "typed Shift+H, i, Pause", editor);
  // A closed recording still holds the keyboard until its idle stop (1.2 to 2.4 s after the last
  // key); only then do the editor's shortcuts work again.
  Sleep(3000);

  WT_CHECK(wt::Xdotool({"key", "ctrl+s"}));
  std::string record;
  wt::WaitUntil([&] { return (record = PublishedButton2()).size() == 91 && record[0] != 0; }, 5000);
  Step("run-5-saved", "Ctrl+S saved and published the profile", editor);
  WT_CHECK(record.size() == 91 && record.compare(0, 14,
                                                 std::string("\x03\x02\x01\0\0\0\0\0\0\0\0"
                                                             "\x2a\x23\x17",
                                                             14)) == 0);
  const std::string ann = wt::ReadWholeFile(wt::UserPath("profile\\Doom\\Ann.vpr")).value_or("");
  WT_CHECK(ann.size() == sizeof(ProfileFile) &&
           ann.compare(30 + 347 * 5 + 256, 14, record, 0, 14) == 0);
  WT_CHECK(wt::ReadWholeFile(wt::InstallPath("profile\\Doom\\Ann.vpr")) == installedAnn);
  WT_CHECK(wt::ReadWholeFile(wt::InstallPath(kGameIndexFile)) == installedIndex);

  BringToFront(notepad);
  Sleep(500);  // the editor, now inactive, switches macro output back on
  TakeKeys();
  // Pressed and released at once: the host's own poll at the press plays it once; held any longer,
  // an agent poll in between would play it again.
  SetController(0x2);
  SetController(0);
  std::string text;
  wt::WaitUntil([&] { return (text = NotepadText(notepad)).rfind("Hi", 0) == 0; }, 3000);
  Step("run-6-notepad", "pressed button 2 of the controller through the driver host",
       notepad.window);
  std::printf("run: button 2 typed \"%s\" into notepad\n", text.c_str());
  WT_CHECK_EQ(text, std::string("Hi"));

  if (std::strcmp(keep, "1") == 0) {
    std::printf("run: the programs stay up: close the editor to end them all\n");
    std::fflush(stdout);
    wt::WaitUntil([] { return FindWindowA(kEditorWindowClass, nullptr) == nullptr; }, 3600000, 500);
  }
  editorProcess.Kill();
  CloseHost(host, 5000);
  EndNotepad(notepad);
}
