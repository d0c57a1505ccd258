// The controller list and the Controller inputs dialog with two scripted XInput pads (the stand-in
// library beside the editor and the driver host): the list shows both, the picture names each
// button's input by the pad's names; the dialog, opened by a double click on the pad read (no
// choice made), takes the next input pressed for a button and OK keeps it (kept in HKCU, taken by
// the host at once); a click on that pad loses nothing; a click on the other chooses it with
// buttons 1 to 6, its button selecting its panel and the first's nothing; back on the first, its
// trigger returns and the dialog shows it again; unplugged, its entry reads whole. The shift row
// takes Y from button 4 (saying so), gives it back to button 4, then takes LB; OK writes it and
// the dialog shows it again, marked while it is down. With
// BRANNOC_CONTROLLER_DPI set (a prefix of its own) the same runs at that display scale, in a second
// run of this program after the scale is set, and its pictures are named after the scale.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "common/names.h"
#include "common/win32/controller_setting_store.h"
#include "common/win32/link_identity.h"
#include "editor/skin/dpi_scale.h"
#include "editor/win32/app/main_dialog.h"
#include "editor/win32/controls/controller_preload.h"
#include "editor/win32/controls/language_text.h"
#include "editor/win32/res/resource.h"
#include "tests/wine/editor_ui/modal_steps.h"
#include "tests/wine/support/test_pad.h"
#include "tests/wine/support/wine_test.h"

namespace {

// Texts the dialog is compared with are loaded by resource id, so those checks do not repeat the
// wording. The zeroed buffer leaves an empty string when nothing is written to it.
std::string Text(UINT id) {
  char text[256] = {};
  LoadLanguageString(id, text, sizeof text);
  return text;
}

// The row goes in wParam and the column in the structure, where subitem 0 is the label. The list
// belongs to this process, so it can write straight into the local buffer; at most 255 characters
// come back.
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
  // LVM_GETITEMRECT reads the wanted part of the row from `left` before it overwrites the
  // rectangle, so LVIR_BOUNDS must be there when the message is sent.
  RECT r{LVIR_BOUNDS, 0, 0, 0};
  SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&r));
  POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  // The list answers in its own client coordinates, while the pointer is moved in screen
  // coordinates.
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

// Recognises the dialog by its first Set button rather than by its caption, among the visible
// top-level windows of the standard dialog class. It returns null when there is none, so the steps
// use it both to wait for the dialog to open and to see that it has closed.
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

// Gives an empty string for a control without text and also for one that does not exist, so an
// empty result alone does not prove that the control is there.
std::string ItemTextOf(HWND dialog, int id) {
  char text[256] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

constexpr char kDpiVariable[] = "BRANNOC_CONTROLLER_DPI";
// Marks the second run. Without it the child would see only the scale variable and start yet
// another child.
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
    // The write stands to the left of `&&`, so the second place is still written after the first
    // has failed, and one failure is enough to make the result false.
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
  // The child gets no environment block of its own and inherits this process's, so the variable
  // has to be set before CreateProcessA and is removed straight after it.
  SetEnvironmentVariableA(kRunVariable, "1");
  // With no application name passed, the program is taken from the first token of the command
  // line; the quotes keep a path with spaces in one piece.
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
  // Stays -1 when the wait runs out after 150 seconds: the child is then ended with code 124, but
  // that code is not read back.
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
    RegDeleteValueA(key, kValueOtherControllerInputs);
    RegDeleteValueA(key, kValueControllerShift);
    RegDeleteValueA(key, kValueOtherControllerShift);
    RegCloseKey(key);
  }
}

// The row selected in the list, or -1.
int SelectedRow(HWND list) {
  return static_cast<int>(
      SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

std::string Title(HWND window) {
  char text[256] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

void ClickAt(POINT at, int times = 1) {
  WT_REQUIRE(MoveTo(at));
  if (times == 1) {
    WT_REQUIRE(wt::Xdotool({"click", "1"}));
  } else {
    WT_REQUIRE(wt::Xdotool({"click", "--repeat", std::to_string(times), "--delay", "80", "1"}));
  }
}

bool IsButton(const InputDescriptor& input, int index) {
  return input.kind == static_cast<std::uint8_t>(InputKind::kButton) && input.index == index;
}

// A prompt with its one number filled in.
std::string Numbered(UINT id, int number) {
  char text[256] = {};
  wsprintfA(text, Text(id).c_str(), number);
  return text;
}

bool RightTriggerOn2(const InputSet& inputs) {
  return inputs[1].kind == static_cast<std::uint8_t>(InputKind::kTrigger) && inputs[1].index == 1;
}

// The lines a list entry's label takes, broken at the words to the label's width as the list
// lays it out for an entry without the focus, against the lines that width shows.
struct LabelLines {
  int needed;
  int shown;
};
LabelLines EntryLabelLines(HWND list, int item) {
  RECT label{LVIR_LABEL, 0, 0, 0};
  SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&label));
  HDC dc = GetDC(list);
  const HGDIOBJ previous =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(list, WM_GETFONT, 0, 0)));
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  const std::string text = ItemText(list, item);
  RECT r{0, 0, label.right - label.left, 0};
  DrawTextA(dc, text.c_str(), -1, &r,
            DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_CENTER | DT_NOPREFIX);
  SelectObject(dc, previous);
  ReleaseDC(list, dc);
  const int line = metrics.tmHeight > 0 ? metrics.tmHeight : 1;
  std::printf("entry %d \"%s\": label %ldx%ld, text %ldx%ld\n", item, text.c_str(),
              label.right - label.left, label.bottom - label.top, r.right, r.bottom);
  return {static_cast<int>((r.bottom + line - 1) / line),
          static_cast<int>((label.bottom - label.top) / line)};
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
  // shown at the first fill; the clicks below list them again through the list's own reader.
  ControllerPreload preload;
  preload.Start();
  CMainDialog dialog(nullptr);
  dialog.m_controllerList.TakeFirstListing(&preload);
  HWND inputs = nullptr;
  auto list = [&] { return dialog.m_controllerList.GetSafeHwnd(); };
  auto label = [&](int button) { return dialog.m_controllerPicture.InputLabel(button); };
  RunWithSteps(
      dialog,
      {[&] {
         WT_REQUIRE(SendMessageA(list(), LVM_GETITEMCOUNT, 0, 0) == 2);
         WT_CHECK_EQ(ItemText(list(), 0), std::string("Xbox controller 1"));
         WT_CHECK_EQ(ItemText(list(), 1), std::string("Xbox controller 2"));
         WT_CHECK_EQ(SelectedRow(list()), 0);  // no choice made: the first pad, read
         // The pad read names the buttons' inputs beside their numbers: buttons 1 to 6 are A, B,
         // X, Y, LB and RB.
         for (int button = 1; button <= 6; ++button) {
           const char* const names[] = {"A", "B", "X", "Y", "LB", "RB"};
           WT_CHECK_EQ(label(button), std::string(names[button - 1]));
         }
         // A double click on the pad read (no choice made) opens its inputs and chooses nothing.
         ClickAt(ItemCentre(list(), 0), 2);
       },
       [&] {
         if (!RepeatStepUntil((inputs = InputsDialog()) != nullptr)) {
           return;
         }
         WT_CHECK(!ReadControllerSetting().chosen);
         WT_CHECK_EQ(Title(inputs), std::string("Controller inputs - Xbox controller 1"));
         // Laid out at the display's scale: the template's size there.
         RECT client{};
         GetClientRect(inputs, &client);
         const PixelRect size =
             TemplateRectToPixels({0, 0, 313, 169}, static_cast<int>(dialog.Dpi()));
         WT_CHECK_EQ(client.right, static_cast<LONG>(size.right));
         WT_CHECK_EQ(client.bottom, static_cast<LONG>(size.bottom));
         WT_CHECK_EQ(ItemTextOf(inputs, IDC_CI_LABEL_1 + 1), std::string("Programmable button 2"));
         WT_CHECK_EQ(ItemTextOf(inputs, IDC_CI_INPUT_1 + 1), std::string("B"));
         WT_CHECK_EQ(ItemTextOf(inputs, IDC_CI_INPUT_1 + 5), std::string("RB"));
         WT_CHECK_EQ(ItemTextOf(inputs, IDC_CI_PROMPT), Text(IDS_CONTROLLER_INPUTS_HINT));
         WT_CHECK_EQ(ItemTextOf(inputs, IDC_CI_SHIFT_LABEL), Text(IDS_SHIFT_INPUT_LABEL));
         WT_CHECK_EQ(ItemTextOf(inputs, IDC_CI_SHIFT_INPUT), Text(IDS_INPUT_NONE));
         pads.Set(0, {kPadB, 0, 0, 0, 0, 0, 0});  // button 2 down: its mark shows
       },
       [&] {
         if (!RepeatStepUntil(!ItemTextOf(inputs, IDC_CI_STATE_1 + 1).empty())) {
           return;
         }
         PumpFor(200);
         wt::TakeScreenshot("controller-inputs" + scale);
         pads.Set(0, {});
         // The main window under the dialog took no press: no panel records what is typed here.
         WT_CHECK_EQ(dialog.m_session.m_selectedPanel, kNoPanel);
         ClickAt(CentreOf(GetDlgItem(inputs, IDC_CI_SET_1 + 1)));
       },
       [&] {
         if (!RepeatStepUntil(ItemTextOf(inputs, IDC_CI_PROMPT) ==
                              "Press the input for button 2")) {
           return;
         }
         WT_CHECK(ShootWindow("controller-inputs-waiting" + scale, inputs));
         pads.Set(0, {0, 0, 200, 0, 0, 0, 0});  // the right trigger
       },
       [&] {
         if (!RepeatStepUntil(ItemTextOf(inputs, IDC_CI_INPUT_1 + 1) == "RT")) {
           return;
         }
         pads.Set(0, {});
         WT_CHECK_EQ(ItemTextOf(inputs, IDC_CI_PROMPT), Text(IDS_CONTROLLER_INPUTS_HINT));
         // Clear while button 5 waits: it becomes unassigned.
         ClickAt(CentreOf(GetDlgItem(inputs, IDC_CI_SET_1 + 4)));
         PumpFor(200);
         ClickAt(CentreOf(GetDlgItem(inputs, IDC_CI_CLEAR)));
       },
       [&] {
         if (!RepeatStepUntil(ItemTextOf(inputs, IDC_CI_INPUT_1 + 4) == Text(IDS_INPUT_NONE))) {
           return;
         }
         // The shift takes Y, button 4's input: button 4 gives it up, and the prompt says so.
         ClickAt(CentreOf(GetDlgItem(inputs, IDC_CI_SHIFT_SET)));
       },
       [&] {
         if (!RepeatStepUntil(ItemTextOf(inputs, IDC_CI_PROMPT) ==
                              Text(IDS_PRESS_INPUT_FOR_SHIFT))) {
           return;
         }
         pads.Set(0, {kPadY, 0, 0, 0, 0, 0, 0});
       },
       [&] {
         if (!RepeatStepUntil(ItemTextOf(inputs, IDC_CI_SHIFT_INPUT) == "Y")) {
           return;
         }
         pads.Set(0, {});
         WT_CHECK_EQ(ItemTextOf(inputs, IDC_CI_INPUT_1 + 3), Text(IDS_INPUT_NONE));
         WT_CHECK_EQ(ItemTextOf(inputs, IDC_CI_PROMPT), Numbered(IDS_SHIFT_TOOK_BUTTON_INPUT, 4));
         PumpFor(200);
         WT_CHECK(ShootWindow("controller-inputs-shift" + scale, inputs));
         // Y back to button 4: the shift gives it up.
         ClickAt(CentreOf(GetDlgItem(inputs, IDC_CI_SET_1 + 3)));
       },
       [&] {
         if (!RepeatStepUntil(ItemTextOf(inputs, IDC_CI_PROMPT) ==
                              "Press the input for button 4")) {
           return;
         }
         pads.Set(0, {kPadY, 0, 0, 0, 0, 0, 0});
       },
       [&] {
         if (!RepeatStepUntil(ItemTextOf(inputs, IDC_CI_INPUT_1 + 3) == "Y")) {
           return;
         }
         pads.Set(0, {});
         WT_CHECK_EQ(ItemTextOf(inputs, IDC_CI_SHIFT_INPUT), Text(IDS_INPUT_NONE));
         WT_CHECK_EQ(ItemTextOf(inputs, IDC_CI_PROMPT), Numbered(IDS_BUTTON_TOOK_SHIFT_INPUT, 4));
         // LB, which button 5 no longer has, to the shift.
         ClickAt(CentreOf(GetDlgItem(inputs, IDC_CI_SHIFT_SET)));
       },
       [&] {
         if (!RepeatStepUntil(ItemTextOf(inputs, IDC_CI_PROMPT) ==
                              Text(IDS_PRESS_INPUT_FOR_SHIFT))) {
           return;
         }
         pads.Set(0, {kPadLB, 0, 0, 0, 0, 0, 0});
       },
       [&] {
         if (!RepeatStepUntil(ItemTextOf(inputs, IDC_CI_SHIFT_INPUT) == "LB")) {
           return;
         }
         pads.Set(0, {});
         WT_CHECK_EQ(ItemTextOf(inputs, IDC_CI_PROMPT), Text(IDS_CONTROLLER_INPUTS_HINT));
         WT_CHECK_EQ(ItemTextOf(inputs, IDC_CI_INPUT_1 + 3), std::string("Y"));
         WT_CHECK(wt::Xdotool({"key", "Return"}));  // OK
       },
       [&] {
         if (!RepeatStepUntil(InputsDialog() == nullptr)) {
           return;
         }
         const ControllerSetting setting = ReadControllerSetting();
         WT_CHECK(setting.chosen);
         WT_CHECK_EQ(setting.choice.kind, ControllerKind::kFirst);
         WT_CHECK(RightTriggerOn2(setting.inputs));
         WT_CHECK_EQ(static_cast<int>(setting.inputs[4].kind), static_cast<int>(InputKind::kNone));
         WT_CHECK_EQ(static_cast<int>(setting.inputs[0].kind),
                     static_cast<int>(InputKind::kButton));
         WT_CHECK_EQ(label(2), std::string("RT"));
         WT_CHECK_EQ(label(5), Text(IDS_INPUT_NONE));
         WT_CHECK(IsButton(setting.inputs[3], 3));  // Y, back on button 4
         WT_CHECK(IsButton(setting.shift, 4));      // LB, as the pad reads it through XInput
         // A click on the pad read, the same one with its choice now made in its inputs: nothing
         // is lost.
         ClickAt(ItemCentre(list(), 0));
       },
       [&] {
         PumpDialogFor(dialog, 500);
         wt::Case c("a click on the pad read keeps its inputs");
         const ControllerSetting setting = ReadControllerSetting();
         WT_CHECK_EQ(setting.choice.kind, ControllerKind::kFirst);
         WT_CHECK(RightTriggerOn2(setting.inputs));
         WT_CHECK_EQ(SelectedRow(list()), 0);
         WT_CHECK_EQ(label(2), std::string("RT"));
         dialog.m_session.SelectPanel(0);
         pads.Set(0, {0, 0, 200, 0, 0, 0, 0});
         PumpDialogFor(dialog, 500);
         pads.Set(0, {});
         WT_CHECK_EQ(dialog.m_session.m_selectedPanel, 2);  // the trigger selects panel 2
         PumpDialogFor(dialog, 300);
         dialog.m_session.SelectPanel(0);
         dialog.ResetRecordingState();
         SetFocus(list());
         PumpFor(300);
         // The main window names the trigger beside button 2.
         WT_CHECK(ShootWindow("controller-list" + scale, dialog.GetSafeHwnd()));
         ClickAt(ItemCentre(list(), 1));
       },
       [&] {
         PumpDialogFor(dialog, 500);
         wt::Case c("another pad chosen: buttons 1 to 6, the first pad's inputs kept");
         const ControllerSetting setting = ReadControllerSetting();
         WT_CHECK_EQ(setting.choice.kind, ControllerKind::kXInput);
         WT_CHECK_EQ(static_cast<int>(setting.choice.slot), 1);
         InputSet defaults;
         DefaultInputs(&defaults);
         WT_CHECK(SameInputs(setting.inputs, defaults));
         WT_CHECK(setting.shift.kind == static_cast<std::uint8_t>(InputKind::kNone));  // none yet
         const OtherControllerInputs kept = ReadOtherControllerInputs();
         WT_CHECK_EQ(kept.count, 1u);
         WT_CHECK(kept.entry[0].kind == ControllerKind::kXInput && kept.entry[0].slot == 0 &&
                  RightTriggerOn2(kept.entry[0].inputs));
         WT_CHECK(IsButton(kept.entry[0].shift, 4));  // its shift kept with them
         WT_CHECK_EQ(SelectedRow(list()), 1);
         WT_CHECK_EQ(label(2), std::string("B"));
         // The chosen pad's A selects panel 1; the other pad's does nothing.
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
         ClickAt(ItemCentre(list(), 0));
       },
       [&] {
         PumpDialogFor(dialog, 500);
         wt::Case c("the first pad chosen again: its trigger back");
         const ControllerSetting setting = ReadControllerSetting();
         WT_CHECK_EQ(setting.choice.kind, ControllerKind::kXInput);
         WT_CHECK_EQ(static_cast<int>(setting.choice.slot), 0);
         WT_CHECK(RightTriggerOn2(setting.inputs));
         WT_CHECK(IsButton(setting.shift, 4));  // and its shift
         WT_CHECK_EQ(label(2), std::string("RT"));
         // Reopened by a double click on it: the trigger still there.
         ClickAt(ItemCentre(list(), 0), 2);
       },
       [&] {
         if (!RepeatStepUntil((inputs = InputsDialog()) != nullptr)) {
           return;
         }
         WT_CHECK_EQ(ItemTextOf(inputs, IDC_CI_INPUT_1 + 1), std::string("RT"));
         WT_CHECK_EQ(ItemTextOf(inputs, IDC_CI_SHIFT_INPUT), std::string("LB"));
         WT_CHECK_EQ(Title(inputs), std::string("Controller inputs - Xbox controller 1"));
         pads.Set(0, {kPadLB, 0, 0, 0, 0, 0, 0});  // the shift down: its mark shows
       },
       [&] {
         if (!RepeatStepUntil(!ItemTextOf(inputs, IDC_CI_SHIFT_STATE).empty())) {
           return;
         }
         pads.Set(0, {});
         WT_CHECK(ItemTextOf(inputs, IDC_CI_STATE_1 + 4).empty());
         WT_CHECK(wt::Xdotool({"key", "Escape"}));
       },
       [&] {
         if (!RepeatStepUntil(InputsDialog() == nullptr)) {
           return;
         }
         WT_CHECK(RightTriggerOn2(ReadControllerSetting().inputs));
         wt::Case c("the chosen pad unplugged: listed as not connected, whole, still selected");
         pads.Connect(0, false);
         dialog.m_controllerList.RefreshControllers();  // as a device change makes it
         WT_CHECK_EQ(static_cast<int>(SendMessageA(list(), LVM_GETITEMCOUNT, 0, 0)), 2);
         WT_CHECK_EQ(ItemText(list(), 0), std::string("Xbox controller 2"));
         WT_CHECK_EQ(ItemText(list(), 1), std::string("Xbox controller 1 (not connected)"));
         WT_CHECK_EQ(SelectedRow(list()), 1);
         WT_CHECK_EQ(label(2), std::string("RT"));  // the inputs still named as the pad's
         // With the focus elsewhere its label shows only the lines it has room for.
         SetFocus(dialog.m_gameTree.GetSafeHwnd());
         ListView_SetItemState(list(), 1, 0, LVIS_FOCUSED);
         const LabelLines lines = EntryLabelLines(list(), 1);
         WT_CHECK(lines.needed <= lines.shown);
         PumpFor(300);
         WT_CHECK(ShootWindow("controller-unplugged" + scale, dialog.GetSafeHwnd()));
         // A click on it changes nothing.
         ClickAt(ItemCentre(list(), 1));
       },
       [&] {
         PumpDialogFor(dialog, 500);
         const ControllerSetting setting = ReadControllerSetting();
         WT_CHECK_EQ(static_cast<int>(setting.choice.slot), 0);
         WT_CHECK(RightTriggerOn2(setting.inputs));
         pads.Connect(0, true);
         dialog.m_controllerList.RefreshControllers();
         WT_CHECK_EQ(ItemText(list(), 0), std::string("Xbox controller 1"));
         WT_CHECK_EQ(SelectedRow(list()), 0);
       }});
  host.Kill();
  ClearSetting();
  TestDriver().Start();
}

}  // namespace

// Takes one of three paths: without the scale variable the steps run here; with it alone this
// process sets the scale, starts the child and puts 96 back; with the run variable as well, this
// is the child and it runs the steps.
WT_TEST(TheListChoosesAPadAndTheDialogTakesItsInputs) {
  char dpi[16] = {};
  if (GetEnvironmentVariableA(kDpiVariable, dpi, sizeof dpi) == 0) {
    ListAndDialogSteps("");
    return;
  }
  char run[4] = {};
  if (GetEnvironmentVariableA(kRunVariable, run, sizeof run) != 0) {
    // The suffix is the scale in percent: 144 dpi gives 144 * 100 / 96 = 150, so "-150".
    ListAndDialogSteps(std::string("-") + std::to_string(std::atoi(dpi) * 100 / 96));
    return;
  }
  WT_REQUIRE(SetLogPixels(static_cast<DWORD>(std::atoi(dpi))));
  // The scale is read when a process starts, so this one cannot take the new value itself; what
  // the child found comes back only as its exit code.
  WT_CHECK_EQ(RunAgain(), 0);
  WT_CHECK(SetLogPixels(96));  // the prefix as it was
}
