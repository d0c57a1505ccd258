// The controller list and the Controller inputs dialog with two scripted XInput pads (the stand-in
// library beside the editor and the driver host): the list shows both, a click chooses one (kept
// in HKCU, taken by the host at once), the chosen pad's button selects its panel and the other's
// does nothing; the dialog, opened by a double click, takes the next input pressed for a button
// and OK keeps it; that input then selects its panel. With BRANNOC_CONTROLLER_DPI set (a prefix of
// its own) the same runs at that display scale, in a second run of this program after the scale is
// set, and its pictures are named after the scale.
#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "common/names.h"
#include "common/win32/controller_setting_store.h"
#include "common/win32/link_identity.h"
#include "editor/win32/app/main_dialog.h"
#include "editor/win32/controls/controller_preload.h"
#include "editor/win32/controls/language_text.h"
#include "editor/win32/res/resource.h"
#include "tests/wine/editor_ui/modal_steps.h"
#include "tests/wine/support/test_pad.h"
#include "tests/wine/support/wine_test.h"

namespace {

std::string Text(UINT id) {
  char text[256] = {};
  LoadLanguageString(id, text, sizeof text);
  return text;
}

std::string ItemText(HWND list, int item) {
  char text[256] = {};
  LVITEMA lv{};
  lv.iSubItem = 0;
  lv.pszText = text;
  lv.cchTextMax = sizeof text;
  SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&lv));
  return text;
}

POINT ItemCentre(HWND list, int item) {
  RECT r{LVIR_BOUNDS, 0, 0, 0};
  SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&r));
  POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ClientToScreen(list, &at);
  return at;
}

POINT CentreOf(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

bool MoveTo(POINT at) {
  return wt::Xdotool({"mousemove", std::to_string(at.x), std::to_string(at.y)});
}

HWND InputsDialog() {
  char caption[64] = {};
  HWND found = nullptr;
  for (HWND w = FindWindowA("#32770", nullptr); w != nullptr;
       w = FindWindowExA(nullptr, w, "#32770", nullptr)) {
    if (GetDlgItem(w, IDC_CI_SET_1) != nullptr && IsWindowVisible(w)) {
      found = w;
    }
  }
  (void)caption;
  return found;
}

std::string ItemTextOf(HWND dialog, int id) {
  char text[256] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

constexpr char kDpiVariable[] = "BRANNOC_CONTROLLER_DPI";
constexpr char kRunVariable[] = "BRANNOC_DPI_RUN";

// The prefix's display scale, read by a process when it starts.
bool SetLogPixels(DWORD dpi) {
  bool ok = true;
  for (const auto& [root, path] :
       {std::pair{HKEY_CURRENT_USER, "Control Panel\\Desktop"},
        std::pair{HKEY_LOCAL_MACHINE,
                  "System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts"}}) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(root, path, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS) {
      ok = false;
      continue;
    }
    ok = RegSetValueExA(key, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi),
                        sizeof dpi) == ERROR_SUCCESS &&
         ok;
    RegCloseKey(key);
  }
  return ok;
}

// This program again, with the run variable set; its exit code, or -1.
int RunAgain() {
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, sizeof self);
  SetEnvironmentVariableA(kRunVariable, "1");
  std::string command = std::string("\"") + self + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                      nullptr, &startup, &process);
  SetEnvironmentVariableA(kRunVariable, nullptr);
  if (!started) {
    return -1;
  }
  DWORD code = static_cast<DWORD>(-1);
  if (WaitForSingleObject(process.hProcess, 150000) == WAIT_OBJECT_0) {
    GetExitCodeProcess(process.hProcess, &code);
  } else {
    TerminateProcess(process.hProcess, 124);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(code);
}

void ClearSetting() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
    RegDeleteValueA(key, kValueController);
    RegDeleteValueA(key, kValueControllerInputs);
    RegCloseKey(key);
  }
}

void ListAndDialogSteps(const std::string& scale) {
  SetLanguage(0);
  SetSelection("Doom", "Ann");
  ClearSetting();
  TestPadScript pads;
  WT_REQUIRE(pads.Create("Local\\BrannocTestPad.editor"));
  pads.Connect(0, true);
  pads.Connect(1, true);
  TestDriver().Stop();
  wt::Process host = wt::Process::Start(kDriverHostExe, "--control");
  WT_REQUIRE(host.started());
  WT_REQUIRE(wt::WaitUntil([] { return WaitNamedPipeA(SessionDriverPipeName(), 0) != 0; }, 15000));
  // As the editor starts: the pads listed on a thread while the window is made, that listing
  // shown at the first fill; the click below lists them again through the list's own reader.
  ControllerPreload preload;
  preload.Start();
  CMainDialog dialog(nullptr);
  dialog.m_controllerList.TakeFirstListing(&preload);
  HWND inputs = nullptr;
  RunWithSteps(
      dialog,
      {[&] {
         HWND list = dialog.m_controllerList.GetSafeHwnd();
         WT_REQUIRE(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) == 2);
         WT_CHECK_EQ(ItemText(list, 0), std::string("Xbox controller 1"));
         WT_CHECK_EQ(ItemText(list, 1), std::string("Xbox controller 2"));
         WT_CHECK_EQ(static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                                   LVNI_SELECTED)),
                     0);  // no choice made: the first
         WT_REQUIRE(MoveTo(ItemCentre(list, 1)));
         WT_REQUIRE(wt::Xdotool({"click", "1"}));
         PumpDialogFor(dialog, 500);
         const ControllerSetting setting = ReadControllerSetting();
         WT_CHECK(setting.chosen);
         WT_CHECK_EQ(setting.choice.kind, ControllerKind::kXInput);
         WT_CHECK_EQ(static_cast<int>(setting.choice.slot), 1);
         WT_CHECK_EQ(static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                                   LVNI_SELECTED)),
                     1);
         PumpFor(300);
         WT_CHECK(ShootWindow("controller-list" + scale, dialog.GetSafeHwnd()));
       },
       [&] {
         wt::Case c("the chosen pad's A selects panel 1; the other pad's does nothing");
         dialog.m_session.SelectPanel(0);
         pads.Set(0, {kPadA, 0, 0, 0, 0, 0, 0});
         PumpDialogFor(dialog, 500);
         WT_CHECK_EQ(dialog.m_session.m_selectedPanel, 0);
         pads.Set(0, {});
         pads.Set(1, {kPadA, 0, 0, 0, 0, 0, 0});
         PumpDialogFor(dialog, 500);
         pads.Set(1, {});
         WT_CHECK_EQ(dialog.m_session.m_selectedPanel, 1);
         PumpDialogFor(dialog, 300);
         dialog.m_session.SelectPanel(0);
         dialog.ResetRecordingState();
         // A double click on the chosen pad opens its inputs.
         WT_REQUIRE(MoveTo(ItemCentre(dialog.m_controllerList.GetSafeHwnd(), 1)));
         WT_REQUIRE(wt::Xdotool({"click", "--repeat", "2", "--delay", "80", "1"}));
       },
       [&] {
         if (!RepeatStepUntil((inputs = InputsDialog()) != nullptr)) {
           return;
         }
         WT_CHECK_EQ(ItemTextOf(inputs, IDC_CI_LABEL_1 + 1), std::string("Programmable button 2"));
         WT_CHECK_EQ(ItemTextOf(inputs, IDC_CI_INPUT_1 + 1), std::string("Button 2"));
         WT_CHECK_EQ(ItemTextOf(inputs, IDC_CI_PROMPT), Text(IDS_CONTROLLER_INPUTS_HINT));
         pads.Set(1, {kPadB, 0, 0, 0, 0, 0, 0});  // button 2 down: its mark shows
       },
       [&] {
         if (!RepeatStepUntil(!ItemTextOf(inputs, IDC_CI_STATE_1 + 1).empty())) {
           return;
         }
         pads.Set(1, {});
         PumpFor(200);
         wt::TakeScreenshot("controller-inputs" + scale);
         WT_REQUIRE(MoveTo(CentreOf(GetDlgItem(inputs, IDC_CI_SET_1 + 1))));
         WT_REQUIRE(wt::Xdotool({"click", "1"}));
       },
       [&] {
         if (!RepeatStepUntil(ItemTextOf(inputs, IDC_CI_PROMPT) ==
                              "Press the input for button 2")) {
           return;
         }
         WT_CHECK(ShootWindow("controller-inputs-waiting" + scale, inputs));
         pads.Set(1, {0, 0, 200, 0, 0, 0, 0});  // the right trigger
       },
       [&] {
         if (!RepeatStepUntil(ItemTextOf(inputs, IDC_CI_INPUT_1 + 1) == "Right trigger")) {
           return;
         }
         pads.Set(1, {});
         WT_CHECK_EQ(ItemTextOf(inputs, IDC_CI_PROMPT), Text(IDS_CONTROLLER_INPUTS_HINT));
         // Clear while button 5 waits: it becomes unassigned.
         WT_REQUIRE(MoveTo(CentreOf(GetDlgItem(inputs, IDC_CI_SET_1 + 4))));
         WT_REQUIRE(wt::Xdotool({"click", "1"}));
         PumpFor(200);
         WT_REQUIRE(MoveTo(CentreOf(GetDlgItem(inputs, IDC_CI_CLEAR))));
         WT_REQUIRE(wt::Xdotool({"click", "1"}));
       },
       [&] {
         if (!RepeatStepUntil(ItemTextOf(inputs, IDC_CI_INPUT_1 + 4) == Text(IDS_INPUT_NONE))) {
           return;
         }
         WT_CHECK(wt::Xdotool({"key", "Return"}));  // OK
       },
       [&] {
         if (!RepeatStepUntil(InputsDialog() == nullptr)) {
           return;
         }
         const ControllerSetting setting = ReadControllerSetting();
         WT_CHECK_EQ(setting.choice.kind, ControllerKind::kXInput);
         WT_CHECK_EQ(static_cast<int>(setting.inputs[1].kind),
                     static_cast<int>(InputKind::kTrigger));
         WT_CHECK_EQ(static_cast<int>(setting.inputs[1].index), 1);
         WT_CHECK_EQ(static_cast<int>(setting.inputs[4].kind), static_cast<int>(InputKind::kNone));
         WT_CHECK_EQ(static_cast<int>(setting.inputs[0].kind),
                     static_cast<int>(InputKind::kButton));
         wt::Case c("the trigger now selects panel 2");
         dialog.m_session.SelectPanel(0);
         pads.Set(1, {0, 0, 200, 0, 0, 0, 0});
         PumpDialogFor(dialog, 500);
         pads.Set(1, {});
         WT_CHECK_EQ(dialog.m_session.m_selectedPanel, 2);
         PumpDialogFor(dialog, 300);
       },
       [&] {
         wt::Case c("the chosen pad unplugged: listed as not connected, still selected");
         pads.Connect(1, false);
         dialog.m_controllerList.RefreshControllers();  // as a device change makes it
         HWND list = dialog.m_controllerList.GetSafeHwnd();
         WT_CHECK_EQ(static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)), 2);
         WT_CHECK_EQ(ItemText(list, 1), std::string("Xbox controller 2 (not connected)"));
         WT_CHECK_EQ(static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                                   LVNI_SELECTED)),
                     1);
         WT_CHECK_EQ(ReadControllerSetting().choice.slot, 1);
         pads.Connect(1, true);
         dialog.m_controllerList.RefreshControllers();
         WT_CHECK_EQ(ItemText(list, 1), std::string("Xbox controller 2"));
       }});
  host.Kill();
  ClearSetting();
  TestDriver().Start();
}

}  // namespace

WT_TEST(TheListChoosesAPadAndTheDialogTakesItsInputs) {
  char dpi[16] = {};
  if (GetEnvironmentVariableA(kDpiVariable, dpi, sizeof dpi) == 0) {
    ListAndDialogSteps("");
    return;
  }
  char run[4] = {};
  if (GetEnvironmentVariableA(kRunVariable, run, sizeof run) != 0) {
    ListAndDialogSteps(std::string("-") + std::to_string(std::atoi(dpi) * 100 / 96));
    return;
  }
  WT_REQUIRE(SetLogPixels(static_cast<DWORD>(std::atoi(dpi))));
  WT_CHECK_EQ(RunAgain(), 0);
  WT_CHECK(SetLogPixels(96));  // the prefix as it was
}
