// The installed editor, driven as a user would with real clicks and keys: the "Shifted" switch
// clicked, B recorded on button 1 of the shift set and Repeat every 100 ms chosen from its
// panel's menu; the switch clicked back, A recorded on button 2 and Toggle hold chosen; Save.
// Then played through the driver host: button 1 with the shift held repeats B at its interval, and
// button 2 keeps A down from one press to the next.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/input_mapping.h"
#include "common/macro_side_data.h"
#include "common/names.h"
#include "common/profile_file.h"
#include "tests/wine/driverhost/host_link.h"
#include "tests/wine/editor_files/played_editor.h"
#include "tests/wine/editor_files/real_editor.h"
#include "tests/wine/support/editor_steps.h"

using namespace hostlink;

namespace {

constexpr int kPanel1 = 317;
constexpr int kPanel2 = 318;
constexpr int kShiftSwitch = 820;
constexpr std::uint8_t kScanA = 0x1E;
constexpr std::uint8_t kScanB = 0x30;

bool MenuOpen() {
  const HWND popup = FindWindowA("#32768", nullptr);
  return popup != nullptr && IsWindowVisible(popup);
}

// The panel's own menu with a right click, its item highlighted by `ups` presses of Up (from the
// last item) for its picture, and chosen by its access key.
void ChooseFromPanelMenu(HWND editor, int panel, int ups, const char* accessKey,
                         const std::string& shot) {
  WT_CHECK(ClickWindow(GetDlgItem(editor, panel), "3"));
  WT_CHECK(wt::WaitUntil(MenuOpen, 5000));
  Sleep(300);
  for (int i = 0; i < ups; ++i) {
    WT_CHECK(wt::Xdotool({"key", "Up"}));
  }
  Sleep(300);
  ShootWindow(shot, editor, FindWindowA("#32768", nullptr));
  WT_CHECK(wt::Xdotool({"key", accessKey}));
  Sleep(600);
}

std::string UserFile(const char* name) {
  return wt::ReadWholeFile(wt::UserPath(name)).value_or("");
}

int CountDowns(const std::vector<Pass>& passes, std::uint8_t scan) {
  int n = 0;
  for (const Pass& p : passes) {
    for (const std::uint8_t k : p.keys) {
      n += k == scan ? 1 : 0;
    }
  }
  return n;
}

}  // namespace

WT_TEST(ShiftSetAndModesChosenWithClicksAreSavedAndPlayed) {
  // Ann, above the remembered Bob, selected in the editor.
  wt::Process host;
  wt::Process agent;
  wt::Process editorProcess;
  HWND editor = StartEditorOnAnn(host, agent, editorProcess);
  WT_REQUIRE(editor != nullptr);
  const std::string before = UserFile("profile\\Doom\\Ann.vpr");

  // The shift set: B on button 1, repeating every 100 ms.
  WT_CHECK(ClickControl(editor, kShiftSwitch));
  Sleep(500);
  RecordKey(editor, kPanel1, "b");
  ChooseFromPanelMenu(editor, kPanel1, 3, "r", "sets-mode-menu");  // Repeat while held...
  HWND box = nullptr;
  WT_REQUIRE(wt::WaitUntil(
      [&] {
        box = FindWindowA("#32770", nullptr);
        return box != nullptr && IsWindowVisible(box);
      },
      5000));
  Sleep(300);
  WT_CHECK(wt::Xdotool({"key", "ctrl+a"}));
  WT_CHECK(wt::Xdotool({"type", "100"}));
  Sleep(300);
  ShootWindow("sets-interval", box);
  WT_CHECK(wt::Xdotool({"key", "Return"}));
  WT_CHECK(wt::WaitUntil([&] { return !IsWindow(box); }, 5000));
  Sleep(1000);  // the panel shows its mark
  ShootWindow("sets-shift-repeat", editor);

  // Back to the first set: A on button 2, toggling a hold.
  WT_CHECK(ClickControl(editor, kShiftSwitch));
  Sleep(500);
  RecordKey(editor, kPanel2, "a");
  ChooseFromPanelMenu(editor, kPanel2, 2, "g", "sets-toggle-menu");  // Toggle hold
  ShootWindow("sets-first-toggle", editor);

  WT_CHECK(wt::Xdotool({"key", "ctrl+s"}));
  // Saved: the first set's records as earlier versions read them, the rest beside them.
  std::string ann;
  WT_REQUIRE(wt::WaitUntil(
      [&] {
        ann = UserFile("profile\\Doom\\Ann.vpr");
        return ann.size() == sizeof(ProfileFile) && ann != before;
      },
      5000));
  ProfileFile profile;
  std::memcpy(&profile, ann.data(), sizeof profile);
  WT_CHECK_EQ(static_cast<int>(profile.assignment[5].keys.keys[0]), kScanA);
  const std::string side = UserFile("profile\\Doom\\Ann.vpm");
  TimedMacroSet first;
  ShiftSideData shift;
  WT_REQUIRE(ParseSideData(reinterpret_cast<const std::uint8_t*>(side.data()), side.size(),
                           &profile, sizeof profile, first, shift));
  WT_CHECK_EQ(static_cast<int>(shift.shifted.present), 0x1);
  WT_CHECK_EQ(static_cast<int>(shift.shifted.macro[0].step[0].keys[0]), kScanB);
  WT_CHECK(shift.hasModes);
  WT_CHECK(ModeOf(shift.modes.entry[1][0]) == ButtonMode::kRepeat);
  WT_CHECK_EQ(IntervalMsOf(shift.modes.entry[1][0]), 100u);
  WT_CHECK(ModeOf(shift.modes.entry[0][1]) == ButtonMode::kToggleHold);
  WT_CHECK(ModeOf(shift.modes.entry[0][0]) == ButtonMode::kTap);

  // Played: another window in front (the editor inactive switches output on).
  const HWND probe = CreateWindowExA(0, "STATIC", "sets front", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                     600, 500, 200, 100, nullptr, nullptr, nullptr, nullptr);
  SetForegroundWindow(probe);
  wt::Xdotool({"search", "--name", "sets front", "windowactivate"});
  Sleep(1500);  // the agent's reload after the save
  TakeKeys();
  {
    wt::Case c("shift held, button 1 held 1 s: B every 100 ms");
    SetController(kShiftButtonBit);
    Sleep(200);
    SetController(kShiftButtonBit | 0x1);
    Sleep(1000);
    SetController(kShiftButtonBit);
    Sleep(200);
    SetController(0);
    Sleep(200);
    const std::vector<Pass> passes = TakeKeys();
    std::printf("shift + button 1 held 1 s: %s\n", Show(passes).c_str());
    const int plays = CountDowns(passes, kScanB);
    WT_CHECK(plays >= 9 && plays <= 11);
    WT_CHECK_EQ(CountDowns(passes, kScanB | 0x80), plays);
    WT_CHECK_EQ(CountDowns(passes, kScanA), 0);
  }
  {
    wt::Case c("button 2 pressed twice: A down from the first press to the second");
    SetController(0x2);
    Sleep(100);
    SetController(0);
    Sleep(600);
    const std::vector<Pass> held = TakeKeys();
    SetController(0x2);
    Sleep(100);
    SetController(0);
    Sleep(300);
    const std::vector<Pass> released = TakeKeys();
    std::printf("toggle: after the first press %s | after the second %s\n", Show(held).c_str(),
                Show(released).c_str());
    WT_CHECK_EQ(held.size(), std::size_t{1});
    WT_CHECK(!held.empty() && held[0].keys == Bytes{kScanA});
    WT_CHECK_EQ(released.size(), std::size_t{1});
    WT_CHECK(!released.empty() && released[0].keys == Bytes{kScanA | 0x80});
  }

  DestroyWindow(probe);
  editorProcess.Kill();
  CloseHost(host, 5000);
}
