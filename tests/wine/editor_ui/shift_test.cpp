// The shift set in the main window as a player makes it: the "Shifted (LB)" switch clicked, a key
// recorded on panel 1 of the shift set, saved with Ctrl+S into the ".vpm" beside the ".vpr" and
// published beside "ButtonMap", the first set untouched; then, with a scripted XInput pad (the
// stand-in library) under the editor and the driver host and LB as the shift input, LB held shows
// the shift set, LB with A selects its panel 1, LB let go shows the first set again. Last, with no
// shift input the switch still works and says where to choose one.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "common/macro_side_data.h"
#include "common/names.h"
#include "common/win32/controller_setting_store.h"
#include "common/win32/link_identity.h"
#include "editor/session/shift_switch.h"
#include "editor/win32/app/main_dialog.h"
#include "editor/win32/controls/language_text.h"
#include "editor/win32/res/resource.h"
#include "tests/wine/editor_ui/modal_steps.h"
#include "tests/wine/support/pointer_steps.h"
#include "tests/wine/support/test_pad.h"
#include "tests/wine/support/wine_test.h"

namespace {

constexpr std::uint8_t kScanA = 0x1E;
constexpr std::uint8_t kScanB = 0x30;

// Ann with A on button 1 of the first set, nothing else.
void WriteAnn() {
  ProfileFile file = PlayerAnn();
  ButtonAssignment& first = file.assignment[kFirstPanelAssignment];
  std::snprintf(first.text, sizeof first.text, "A ");
  first.keys.totalKeys = 1;
  first.keys.stepKeys[0] = 1;
  first.keys.keys[0] = kScanA;
  WriteDoomAnn(file);
}

void ClearSetting() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
    for (const char* name : {kValueController, kValueControllerInputs, kValueControllerShift,
                             kValueOtherControllerInputs, kValueButtonMap, kValueButtonMacros}) {
      RegDeleteValueA(key, name);
    }
    RegCloseKey(key);
  }
}

std::string Text(UINT id) {
  char text[256] = {};
  LoadLanguageString(id, text, sizeof text);
  return text;
}

ButtonAssignment Shown(CButtonPanel& panel) {
  ButtonAssignment a{};
  panel.GetAssignment(a);
  return a;
}

// One key pressed and let go: its step as the side data keeps it.
bool IsKeyMacro(const TimedMacro& m, std::uint8_t scan) {
  return m.stepCount == 1 && m.step[0].keyCount == 1 && m.step[0].keys[0] == scan;
}

// What was saved and published: the shift set's button 1 types B, the first set's button 1 A as
// before, with no timed macro of its own.
void CheckSavedShiftMacro() {
  const auto vpr = wt::ReadWholeFile(wt::UserPath("profile\\Doom\\Ann.vpr"));
  const auto vpm = wt::ReadWholeFile(wt::UserPath("profile\\Doom\\Ann.vpm"));
  WT_REQUIRE(vpr.has_value() && vpm.has_value());
  ProfileFile file{};
  WT_REQUIRE(vpr->size() == sizeof file);
  std::memcpy(&file, vpr->data(), sizeof file);
  const PackedRecord& first = file.assignment[kFirstPanelAssignment].keys;
  WT_CHECK(first.totalKeys == 1 && first.keys[0] == kScanA);
  for (int b = 1; b < kButtonPanels; ++b) {
    WT_CHECK_EQ(static_cast<int>(file.assignment[kFirstPanelAssignment + b].keys.totalKeys), 0);
  }
  TimedMacroSet set{};
  ShiftSideData shift{};
  WT_REQUIRE(ParseSideData(reinterpret_cast<const std::uint8_t*>(vpm->data()), vpm->size(),
                           vpr->data(), vpr->size(), set, shift));
  WT_CHECK_EQ(static_cast<int>(set.present), 0);
  WT_CHECK_EQ(static_cast<int>(shift.shifted.present), 1);
  WT_CHECK(IsKeyMacro(shift.shifted.macro[0], kScanB));

  const std::string map = PublishedValue(kValueButtonMap);
  const std::string macros = PublishedValue(kValueButtonMacros);
  WT_REQUIRE(!map.empty() && !macros.empty());
  TimedMacroSet published{};
  ShiftSideData publishedShift{};
  WT_REQUIRE(ParseSideData(reinterpret_cast<const std::uint8_t*>(macros.data()), macros.size(),
                           map.data(), map.size(), published, publishedShift));
  WT_CHECK_EQ(static_cast<int>(published.present), 0);
  WT_CHECK_EQ(static_cast<int>(publishedShift.shifted.present), 1);
  WT_CHECK(IsKeyMacro(publishedShift.shifted.macro[0], kScanB));
}

}  // namespace

WT_TEST(TheShiftSetIsRecordedSavedAndFollowsThePadsShiftInput) {
  SetLanguage(0);
  SetSelection("Doom", "Ann");
  ClearSetting();
  WriteAnn();
  // LB is the shift: on a pad it is also button 5's input until another is chosen.
  WT_REQUIRE(WriteControllerShift({static_cast<std::uint8_t>(InputKind::kButton), 4, 0, 0}));
  TestPadScript pads;
  WT_REQUIRE(pads.Create("Local\\BrannocTestPad.shift"));
  pads.Connect(0, true);
  TestDriver().Stop();
  wt::Process host = wt::Process::Start(kDriverHostExe, "--control");
  WT_REQUIRE(host.started());
  WT_REQUIRE(wt::WaitUntil([] { return WaitNamedPipeA(SessionDriverPipeName(), 0) != 0; }, 15000));
  CMainDialog dialog(nullptr);
  HWND shiftSwitch = nullptr;
  RunWithSteps(
      dialog,
      {[&] {
         shiftSwitch = dialog.m_shiftSwitch.GetSafeHwnd();
         WT_REQUIRE(shiftSwitch != nullptr);
         WT_REQUIRE(std::string(dialog.m_store.CurrentPlayer()) == "Ann");
         WT_CHECK(IsWindowVisible(shiftSwitch));
         WT_CHECK(IsWindowEnabled(shiftSwitch));
         WT_CHECK_EQ(std::string(dialog.m_shiftSwitch.Text()), std::string("Shifted (LB)"));
         WT_CHECK(!dialog.m_shiftSwitch.On());
         WT_CHECK_EQ(dialog.m_panels.ShownSet(), 0);
         // Above the panels, on the picture, clear of them.
         RECT sw{}, picture{}, panel4{};
         GetWindowRect(shiftSwitch, &sw);
         GetWindowRect(dialog.m_controllerPicture.GetSafeHwnd(), &picture);
         GetWindowRect(dialog.m_panel4.GetSafeHwnd(), &panel4);
         WT_CHECK(sw.left >= picture.left && sw.right <= picture.right && sw.top >= picture.top);
         WT_CHECK(sw.bottom <= panel4.top);
         PumpFor(300);
         WT_CHECK(ShootWindow("editor-shift-off", dialog.GetSafeHwnd()));
         // The pointer over it: the message area says what the set is and how LB shows it.
         const POINT at = CentreOf(shiftSwitch);
         WT_CHECK(wt::Xdotool({"mousemove", std::to_string(at.x), std::to_string(at.y)}));
       },
       [&] {
         const std::string hover = MessageAreaText(dialog);
         if (!RepeatStepUntil(hover.find("LB is held") != std::string::npos)) {
           return;
         }
         std::printf("hover: %s\n", hover.c_str());
         // A real click: the shift set, empty, shown; nothing changed by looking.
         WT_REQUIRE(ClickAt(CentreOf(shiftSwitch)));
       },
       [&] {
         if (!RepeatStepUntil(dialog.m_panels.ShownSet() == 1)) {
           return;
         }
         PumpDialogFor(dialog, 200);
         WT_CHECK(dialog.m_shiftSwitch.On());
         WT_CHECK(!dialog.m_session.Changed());
         WT_CHECK_EQ(static_cast<int>(Shown(dialog.m_panel1).keys.totalKeys), 0);
         WT_CHECK(MessageAreaText(dialog).find("Shift set shown") == 0);
         WT_CHECK(ShootWindow("editor-shift-on-empty", dialog.GetSafeHwnd()));
         // B recorded on panel 1 of the shift set.
         WT_REQUIRE(ClickAt(CentreOf(dialog.m_panel1.GetSafeHwnd())));
       },
       [&] {
         if (!RepeatStepUntil(dialog.m_session.m_keyboardActive == 0)) {
           return;
         }
         WT_CHECK(wt::Xdotool({"key", "b"}));
         PumpDialogFor(dialog, 300);
         WT_CHECK(wt::Xdotool({"key", "Pause"}));
       },
       [&] {
         if (!RepeatStepUntil(dialog.m_session.m_keyboardActive == 1)) {
           return;
         }
         const ButtonAssignment recorded = Shown(dialog.m_panel1);
         std::printf("shift set, panel 1: \"%s\"\n", recorded.text);
         WT_CHECK(recorded.keys.totalKeys == 1 && recorded.keys.keys[0] == kScanB);
         WT_CHECK(dialog.m_session.Changed());
         PumpDialogFor(dialog, 300);
         WT_CHECK(ShootWindow("editor-shift-on", dialog.GetSafeHwnd()));
         WT_CHECK(wt::Xdotool({"key", "ctrl+s"}));
       },
       [&] {
         if (!RepeatStepUntil(!dialog.m_session.Changed())) {
           return;
         }
         PumpDialogFor(dialog, 200);
         CheckSavedShiftMacro();
         WT_CHECK_EQ(dialog.m_panels.ShownSet(), 1);  // Save keeps the set shown
         // Back to the first set with the keyboard: the switch has the focus, Space flips it.
         WT_CHECK(GetFocus() == shiftSwitch || SetFocus(shiftSwitch) != nullptr);
         WT_CHECK(wt::Xdotool({"key", "space"}));
       },
       [&] {
         if (!RepeatStepUntil(dialog.m_panels.ShownSet() == 0)) {
           return;
         }
         const ButtonAssignment first = Shown(dialog.m_panel1);
         WT_CHECK(first.keys.totalKeys == 1 && first.keys.keys[0] == kScanA);
         WT_CHECK(!dialog.m_shiftSwitch.On());
         // LB held on the pad: the shift set; LB is button 5's input too, and selects no panel.
         dialog.m_session.SelectPanel(kNoPanel);
         dialog.ResetRecordingState();
         pads.Set(0, {kPadLB, 0, 0, 0, 0, 0, 0});
       },
       [&] {
         if (!RepeatStepUntil(dialog.m_panels.ShownSet() == 1)) {
           return;
         }
         PumpDialogFor(dialog, 300);
         WT_CHECK_EQ(dialog.m_panels.ShownSet(), 1);
         WT_CHECK(dialog.m_shiftSwitch.On());
         WT_CHECK_EQ(dialog.m_session.m_selectedPanel, kNoPanel);
         WT_CHECK(Shown(dialog.m_panel1).keys.keys[0] == kScanB);
         WT_CHECK(ShootWindow("editor-shift-lb-held", dialog.GetSafeHwnd()));
         // A with LB: panel 1 of the shift set, recording.
         pads.Set(0, {static_cast<WORD>(kPadLB | kPadA), 0, 0, 0, 0, 0, 0});
       },
       [&] {
         if (!RepeatStepUntil(dialog.m_session.m_selectedPanel == 1)) {
           return;
         }
         WT_CHECK_EQ(dialog.m_panels.ShownSet(), 1);
         WT_CHECK_EQ(dialog.m_session.m_keyboardActive, 0);
         pads.Set(0, {kPadLB, 0, 0, 0, 0, 0, 0});
         PumpDialogFor(dialog, 300);
         // LB let go during the recording: it ends, the first set shows, the selection stays.
         pads.Set(0, {});
       },
       [&] {
         if (!RepeatStepUntil(dialog.m_panels.ShownSet() == 0)) {
           return;
         }
         WT_CHECK_EQ(dialog.m_session.m_keyboardActive, 1);
         WT_CHECK_EQ(dialog.m_session.m_selectedPanel, 1);
         WT_CHECK(Shown(dialog.m_panel1).keys.keys[0] == kScanA);
         WT_CHECK(!dialog.m_session.Changed());  // the pad's shift only looked
         // No shift input: the switch still shows the set, its help says where to choose one.
         WT_CHECK(WriteControllerShift({}));
         dialog.m_controllerList.RefreshControllers();  // as OK in Controller inputs makes it
         WT_CHECK_EQ(std::string(dialog.m_shiftSwitch.Text()), std::string("Shifted"));
         SetCursorPos(0, 0);
         PumpFor(200);
         const POINT at = CentreOf(shiftSwitch);
         WT_CHECK(wt::Xdotool({"mousemove", std::to_string(at.x), std::to_string(at.y)}));
       },
       [&] {
         const std::string hover = MessageAreaText(dialog);
         if (!RepeatStepUntil(hover == Text(IDS_SHIFT_HOVER_NO_INPUT))) {
           return;
         }
         WT_REQUIRE(ClickAt(CentreOf(shiftSwitch)));
       },
       [&] {
         if (!RepeatStepUntil(dialog.m_panels.ShownSet() == 1)) {
           return;
         }
         PumpDialogFor(dialog, 200);
         WT_CHECK_EQ(MessageAreaText(dialog), Text(IDS_SHIFT_SHOWN_NO_INPUT));
         WT_CHECK(Shown(dialog.m_panel1).keys.keys[0] == kScanB);
         WT_CHECK(ShootWindow("editor-shift-no-input", dialog.GetSafeHwnd()));
       }});
  host.Kill();
  ClearSetting();
  TestDriver().Start();
}
