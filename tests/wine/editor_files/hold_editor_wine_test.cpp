// The installed editor, driven as a user would with real clicks and keys: a key recorded on button
// 2, the panel's right-click menu's "Hold keys while the button is held" chosen, the Edit menu
// showing it checked, Save writing the player's ".hold" file beside the ".vpr" and "HoldButtons"
// beside "ButtonMap"; then button 2, pressed through the driver host, keeps its key down until
// released.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "common/names.h"
#include "common/profile_file.h"
#include "common/profiles/hold_file.h"
#include "tests/wine/driverhost/host_link.h"
#include "tests/wine/editor_files/played_editor.h"
#include "tests/wine/editor_files/real_editor.h"
#include "tests/wine/support/editor_steps.h"

using namespace hostlink;

namespace {

constexpr int kPanel2 = 318;
constexpr int kEditButton = 302;

DWORD PublishedHoldButtons() {
  DWORD value = 0xFFFFFFFF;
  DWORD size = sizeof value;
  DWORD type = 0;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return value;
  }
  if (RegQueryValueExA(key, kValueHoldButtons, nullptr, &type, reinterpret_cast<BYTE*>(&value),
                       &size) != ERROR_SUCCESS ||
      type != REG_DWORD) {
    value = 0xFFFFFFFF;
  }
  RegCloseKey(key);
  return value;
}

// Whether a popup menu is open on the screen. Menus belong to their process under Wine, so the
// items are reached with the keys, as a user may: Up from none selected goes to the last item,
// and the choice is the fourth from the bottom, above Repeat, Toggle hold and Toggle repeat.
bool MenuOpen(HWND* popup) {
  *popup = FindWindowA("#32768", nullptr);
  RECT r{};
  return *popup != nullptr && IsWindowVisible(*popup) && GetWindowRect(*popup, &r) &&
         r.bottom - r.top >= 40;
}

bool SelectHoldItem() {
  return wt::Xdotool({"key", "Up", "Up", "Up", "Up"});
}

}  // namespace

WT_TEST(HoldChosenWithClicksIsSavedAndPlayed) {
  // Ann, above the remembered Bob, selected in the editor.
  wt::Process host;
  wt::Process agent;
  wt::Process editorProcess;
  HWND editor = StartEditorOnAnn(host, agent, editorProcess);
  WT_REQUIRE(editor != nullptr);
  // Button 2 records A.
  RecordKey(editor, kPanel2, "a");

  // The panel's own menu, with a right click on it: the choice, unchecked, is its last item.
  HWND panel = GetDlgItem(editor, kPanel2);
  WT_CHECK(ClickWindow(panel, "3"));
  HWND popup = nullptr;
  WT_REQUIRE(wt::WaitUntil([&] { return MenuOpen(&popup); }, 5000));
  Sleep(300);
  WT_CHECK(SelectHoldItem());
  Sleep(400);
  ShootWindow("hold-panel-menu", editor, popup);
  WT_CHECK(wt::Xdotool({"key", "Return"}));
  Sleep(600);
  ShootWindow("hold-panel-marked", editor);

  // The Edit menu offers it too, checked now (the picture shows the mark); Escape closes it.
  WT_CHECK(ClickControl(editor, kEditButton));
  WT_CHECK(wt::WaitUntil([&] { return MenuOpen(&popup); }, 5000));
  Sleep(300);
  WT_CHECK(SelectHoldItem());
  Sleep(400);
  ShootWindow("hold-edit-menu", editor, popup);
  WT_CHECK(wt::Xdotool({"key", "Escape"}));
  Sleep(400);

  // Saved: the choice beside the profile and beside the published map.
  WT_CHECK(wt::Xdotool({"key", "ctrl+s"}));
  WT_CHECK(wt::WaitUntil([] { return PublishedHoldButtons() == 0x2; }, 5000));
  const std::string ann = wt::ReadWholeFile(wt::UserPath("profile\\Doom\\Ann.vpr")).value_or("");
  const std::string hold = wt::ReadWholeFile(wt::UserPath("profile\\Doom\\Ann.hold")).value_or("");
  WT_REQUIRE(ann.size() == sizeof(ProfileFile));
  ProfileFile profile;
  std::memcpy(&profile, ann.data(), sizeof profile);
  WT_CHECK_EQ(
      ParseHoldFile(reinterpret_cast<const std::uint8_t*>(hold.data()), hold.size(), profile),
      0x2u);
  WT_CHECK_EQ(static_cast<int>(profile.assignment[5].keys.keys[0]), 0x1E);

  // Played: another window in front (the editor inactive switches output on), button 2 held.
  const HWND probe = CreateWindowExA(0, "STATIC", "hold front", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                     600, 500, 200, 100, nullptr, nullptr, nullptr, nullptr);
  SetForegroundWindow(probe);
  wt::Xdotool({"search", "--name", "hold front", "windowactivate"});
  Sleep(800);
  TakeKeys();
  SetController(0x2);
  Sleep(600);
  const std::vector<Pass> whileHeld = TakeKeys();
  SetController(0);
  Sleep(200);
  const std::vector<Pass> afterRelease = TakeKeys();
  std::printf("held 600 ms: %s | after the release: %s\n", Show(whileHeld).c_str(),
              Show(afterRelease).c_str());
  WT_CHECK_EQ(whileHeld.size(), std::size_t{1});
  WT_CHECK(!whileHeld.empty() && whileHeld[0].keys == Bytes{0x1E});
  WT_CHECK_EQ(afterRelease.size(), std::size_t{1});
  WT_CHECK(!afterRelease.empty() && afterRelease[0].keys == Bytes{0x9E});

  DestroyWindow(probe);
  editorProcess.Kill();
  CloseHost(host, 5000);
}
