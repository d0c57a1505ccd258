// The pictures of the user's guide that the end-to-end run does not take (not a test; run by
// tests/wine/editor_files/update_guide_screenshots.sh): the installed editor as a new installation
// shows it (no game; Add Game; the first game without players), then over the sample
// installation, started once without the driver host (its warning) and once with it (the File and
// Edit menus, the About window). Each picture is saved with the rectangle of what it shows.
#include <windows.h>

#include <cstdio>
#include <string>

#include "common/names.h"
#include "tests/wine/driverhost/host_link.h"
#include "tests/wine/editor_files/real_editor.h"
#include "tests/wine/support/editor_steps.h"

using namespace hostlink;

namespace {

constexpr int kFileButton = 301;
constexpr int kEditButton = 302;
constexpr int kHelpButton = 303;
constexpr int kControllerPicture = 331;
constexpr DWORD kSettleMs = 600;
constexpr char kWarningCaption[] = "Zolvan Game Controller Settings";

// The popup menu open now (the last one opened when a submenu is open too), or null.
HWND OpenMenu() {
  HWND found = nullptr;
  for (HWND w = FindWindowA("#32768", nullptr); w != nullptr;
       w = FindWindowExA(nullptr, w, "#32768", nullptr)) {
    if (IsWindowVisible(w)) {
      found = w;
    }
  }
  return found;
}

// A visible dialog window that `owner` owns (the About window), or null.
HWND OwnedDialog(HWND owner) {
  for (HWND w = FindWindowA("#32770", nullptr); w != nullptr;
       w = FindWindowExA(nullptr, w, "#32770", nullptr)) {
    if (IsWindowVisible(w) && GetWindow(w, GW_OWNER) == owner) {
      return w;
    }
  }
  return nullptr;
}

// The editor's window at (10, 10), its first painting done.
HWND StartSettledEditor(wt::Process& editor) {
  HWND window = StartEditor(&editor);
  if (window != nullptr) {
    Sleep(kSettleMs);
  }
  return window;
}

// Moves the sample's games and players aside for a new installation's: an empty index and an empty
// "profile" folder, and no copy of the sample's in the user's own folder (which an editor started
// before made), so that the editor's first start copies the empty ones there. The sample comes back
// when this goes.
struct FreshInstallation {
  FreshInstallation() {
    index = wt::ReadWholeFile(wt::InstallPath("ProfileIndex.dat")).value_or("");
    MoveFileA(wt::UserPath("ProfileIndex.dat").c_str(),
              wt::UserPath("ProfileIndex.dat.sample").c_str());
    MoveFileA(wt::UserPath("profile").c_str(), wt::UserPath("profile.sample").c_str());
    ok = !index.empty() &&
         MoveFileA(wt::InstallPath("profile").c_str(), wt::InstallPath("profile.sample").c_str()) &&
         CreateDirectoryA(wt::InstallPath("profile").c_str(), nullptr) &&
         wt::WriteWholeFile(wt::InstallPath("ProfileIndex.dat"),
                            "[Games]\r\nRootTitle=Games\r\nNumber=0\r\n");
  }
  ~FreshInstallation() {
    DeleteFileA(wt::InstallPath("profile\\Doom\\Ann.vpr").c_str());
    DeleteFileA(wt::InstallPath("profile\\Doom\\Ann").c_str());
    RemoveDirectoryA(wt::InstallPath("profile\\Doom").c_str());
    RemoveDirectoryA(wt::InstallPath("profile").c_str());
    MoveFileA(wt::InstallPath("profile.sample").c_str(), wt::InstallPath("profile").c_str());
    wt::WriteWholeFile(wt::InstallPath("ProfileIndex.dat"), index);
    DeleteFileA(wt::UserPath("profile\\Doom\\Ann.vpr").c_str());
    RemoveDirectoryA(wt::UserPath("profile\\Doom").c_str());
    RemoveDirectoryA(wt::UserPath("profile").c_str());
    DeleteFileA(wt::UserPath("ProfileIndex.dat").c_str());
    MoveFileA(wt::UserPath("profile.sample").c_str(), wt::UserPath("profile").c_str());
    MoveFileA(wt::UserPath("ProfileIndex.dat.sample").c_str(),
              wt::UserPath("ProfileIndex.dat").c_str());
  }
  std::string index;
  bool ok = false;
};

// The mouse over the controller picture, where the bottom line says what to do next.
bool RestMouse(HWND editor) {
  RECT r;
  GetWindowRect(GetDlgItem(editor, kControllerPicture), &r);
  const bool moved = wt::Xdotool(
      {"mousemove", std::to_string((r.left + r.right) / 2), std::to_string(r.top + 10)});
  Sleep(kSettleMs);
  return moved;
}

// A visible top-level dialog of the editor's process titled `title`, waiting up to 10 s.
HWND WaitForTitled(const char* title) {
  HWND found = nullptr;
  wt::WaitUntil(
      [&] {
        found = FindWindowA("#32770", title);
        return found != nullptr && IsWindowVisible(found);
      },
      10000);
  return found;
}

}  // namespace

WT_TEST(DriverWarning) {
  WT_REQUIRE(ImportSettings());
  wt::Process editor = wt::Process::Start(kEditorExe);
  HWND box = nullptr;
  wt::WaitUntil([&] { return (box = FindWindowA("#32770", kWarningCaption)) != nullptr; }, 20000);
  WT_REQUIRE(box != nullptr);
  Sleep(kSettleMs);
  WT_CHECK(ShootWindow("guide-driver-missing", box));
  WT_CHECK(wt::Xdotool({"key", "Return"}));
  WT_CHECK(wt::WaitUntil([] { return FindWindowA("#32770", kWarningCaption) == nullptr; }, 5000));
  editor.Kill();
}

WT_TEST(MenusAndAbout) {
  wt::Process host = StartHost("");
  WT_REQUIRE(host.started());
  wt::Process editorProcess;
  HWND editor = StartSettledEditor(editorProcess);
  WT_REQUIRE(editor != nullptr);

  WT_CHECK(ClickControl(editor, kFileButton));
  WT_CHECK(wt::WaitUntil([] { return OpenMenu() != nullptr; }, 3000));
  WT_CHECK(wt::Xdotool({"key", "a"}));  // opens Add
  Sleep(kSettleMs);
  WT_CHECK(ShootWindow("guide-file-menu", editor, OpenMenu()));
  WT_CHECK(wt::Xdotool({"key", "Escape", "Escape"}));
  Sleep(kSettleMs);

  WT_CHECK(ClickControl(editor, kEditButton));
  WT_CHECK(wt::WaitUntil([] { return OpenMenu() != nullptr; }, 3000));
  Sleep(kSettleMs);
  WT_CHECK(ShootWindow("guide-calibrate", editor, OpenMenu()));
  WT_CHECK(wt::Xdotool({"key", "Escape"}));
  Sleep(kSettleMs);

  WT_CHECK(ClickControl(editor, kHelpButton));
  WT_CHECK(wt::WaitUntil([] { return OpenMenu() != nullptr; }, 3000));
  WT_CHECK(wt::Xdotool({"key", "v"}));  // About Velmora
  HWND about = nullptr;
  wt::WaitUntil([&] { return (about = OwnedDialog(editor)) != nullptr; }, 5000);
  WT_REQUIRE(about != nullptr);
  Sleep(kSettleMs);
  WT_CHECK(ShootWindow("guide-about", about));
  WT_CHECK(wt::Xdotool({"key", "Escape"}));
  WT_CHECK(wt::WaitUntil([&] { return !IsWindow(about); }, 3000));

  editorProcess.Kill();
  CloseHost(host, 5000);
}

WT_TEST(NewInstallation) {
  FreshInstallation fresh;
  WT_REQUIRE(fresh.ok);
  wt::Process host = StartHost("");
  WT_REQUIRE(host.started());
  wt::Process editorProcess;
  HWND editor = StartSettledEditor(editorProcess);
  WT_REQUIRE(editor != nullptr);
  WT_CHECK(RestMouse(editor));
  WT_CHECK(ShootWindow("guide-new", editor));

  // File, Add, Game: a name typed into an empty list.
  WT_CHECK(ClickControl(editor, kFileButton));
  WT_CHECK(wt::WaitUntil([] { return OpenMenu() != nullptr; }, 3000));
  WT_CHECK(wt::Xdotool({"key", "a"}));
  Sleep(300);
  WT_CHECK(wt::Xdotool({"key", "g"}));
  HWND addGame = WaitForTitled("Add Game");
  WT_REQUIRE(addGame != nullptr);
  WT_CHECK(wt::Xdotool({"type", "Doom"}));
  Sleep(kSettleMs);
  WT_CHECK(ShootWindow("guide-add-game", addGame));
  WT_CHECK(wt::Xdotool({"key", "Return"}));
  WT_CHECK(wt::WaitUntil([&] { return !IsWindow(addGame); }, 5000));
  WT_CHECK(RestMouse(editor));
  WT_CHECK(ShootWindow("guide-first-game", editor));

  // File, Add, Profile: the player's name as the guide says, without ".vpr".
  WT_CHECK(ClickControl(editor, kFileButton));
  WT_CHECK(wt::WaitUntil([] { return OpenMenu() != nullptr; }, 3000));
  WT_CHECK(wt::Xdotool({"key", "a"}));
  Sleep(300);
  WT_CHECK(wt::Xdotool({"key", "p"}));
  HWND addProfile = WaitForTitled("Add Profile");
  WT_REQUIRE(addProfile != nullptr);
  Sleep(kSettleMs);
  WT_CHECK(wt::Xdotool({"type", "Ann"}));
  WT_CHECK(wt::Xdotool({"key", "Return"}));
  Sleep(kSettleMs);
  WT_CHECK(wt::Xdotool({"key", "Return"}));  // Yes: create the file
  WT_CHECK(wt::WaitUntil(
      [] { return wt::ReadWholeFile(wt::UserPath("profile\\Doom\\Ann.vpr")).has_value(); }, 10000));
  WT_CHECK(RestMouse(editor));
  WT_CHECK(ShootWindow("guide-first-player", editor));

  editorProcess.Kill();
  CloseHost(host, 5000);
}
