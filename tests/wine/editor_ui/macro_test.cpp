// A panel's macro as a player makes it in the main window: a recording that keeps its pauses, a
// wait changed in the Wait after step dialog with real keys, a Shift+click added from the panel's
// menu, saved with Ctrl+S into the ".vpm" beside the ".vpr", and the timeline window's picture.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "common/macro_side_data.h"
#include "common/macro_timeline.h"
#include "editor/session/macro_edit.h"
#include "editor/skin/timeline_layout.h"
#include "editor/win32/app/main_dialog.h"
#include "editor/win32/res/resource.h"
#include "tests/wine/editor_ui/modal_steps.h"
#include "tests/wine/support/pointer_steps.h"
#include "tests/wine/support/wine_test.h"

namespace {

void WriteEmptyPlayer() {
  WriteDoomAnn(PlayerAnn());
}

TimedMacro PanelMacroOf(CMainDialog& dialog, int panel) {
  TimedMacro m{};
  PanelMacro(dialog.m_panels, dialog.m_store.CurrentMacros(), panel, m);
  return m;
}

}  // namespace

WT_TEST(APlayersMacroWithPausesAWaitAndAShiftClickIsSavedAndShownOnTheTimeline) {
  SetLanguage(0);
  SetSelection("Doom", "Ann");
  WriteEmptyPlayer();
  CMainDialog dialog(nullptr);
  RunWithSteps(
      dialog,
      {[&] {
         WT_REQUIRE(std::string(dialog.m_store.CurrentPlayer()) == "Ann");
         // Pauses kept, as the panel's menu would choose; A, 600 ms, B, then Pause.
         PostMessageA(dialog.GetSafeHwnd(), WM_COMMAND, ID_KEEP_PAUSES, 0);
         PumpDialogFor(dialog, 100);
         WT_CHECK(dialog.m_keepPauses);
         WT_REQUIRE(ClickAt(CentreOf(dialog.m_panel1.GetSafeHwnd())));
         PumpDialogFor(dialog, 300);
         WT_REQUIRE(dialog.m_session.m_keyboardActive == 0);
         WT_CHECK(wt::Xdotool({"key", "a"}));
         PumpDialogFor(dialog, 600);
         WT_CHECK(wt::Xdotool({"key", "b"}));
         PumpDialogFor(dialog, 200);
         WT_CHECK(wt::Xdotool({"key", "Pause"}));
         PumpDialogFor(dialog, 200);
         const TimedMacro m = PanelMacroOf(dialog, 0);
         WT_CHECK_EQ(static_cast<int>(m.stepCount), 2);
         // The pause between the keys' releases less the 11 ms a chord plays anyway; the display
         // and the hook take their time, so within a generous band.
         const std::uint32_t wait = StepWaitMs(m.step[0]);
         std::printf("recorded pause after A: %u ms\n", wait);
         WT_CHECK(wait >= 450 && wait <= 1200);
         WT_CHECK_EQ(StepWaitMs(m.step[1]), 0u);
         WT_CHECK_EQ(static_cast<int>(dialog.m_store.CurrentMacros().present), 1);
         // The wait changed: the dialog opens on the last step; its wait set to 1500 on step 1.
         PostMessageA(dialog.GetSafeHwnd(), WM_COMMAND, ID_WAIT_AFTER_STEP, 0);
       },
       [&] {
         HWND wait = ThreadWindow("#32770");
         if (!RepeatStepUntil(wait != nullptr && GetDlgItem(wait, IDC_WAIT_MS) != nullptr)) {
           return;
         }
         PumpFor(200);
         WT_CHECK(ShootWindow("editor-wait-dialog", wait));
         // Step 1, then its wait: each field clicked, emptied and typed.
         WT_CHECK(ClickAt(CentreOf(GetDlgItem(wait, IDC_WAIT_STEP))));
         WT_CHECK(wt::Xdotool({"key", "End", "BackSpace", "BackSpace", "BackSpace", "1"}));
         PumpFor(100);
         WT_CHECK_EQ(GetDlgItemInt(wait, IDC_WAIT_STEP, nullptr, FALSE), 1u);
         WT_CHECK(ClickAt(CentreOf(GetDlgItem(wait, IDC_WAIT_MS))));
         WT_CHECK(wt::Xdotool(
             {"key", "End", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace"}));
         WT_CHECK(wt::Xdotool({"type", "--delay", "40", "1500"}));
         PumpFor(200);
         char played[256] = {};
         GetDlgItemTextA(wait, IDC_WAIT_PLAYED, played, sizeof played);
         std::printf("dialog says: %s\n", played);
         WT_CHECK(std::string(played).find("1500") != std::string::npos);
         WT_CHECK(ShootWindow("editor-wait-dialog-typed", wait));
         WT_CHECK(wt::Xdotool({"key", "Return"}));
       },
       [&] {
         if (!RepeatStepUntil(ThreadWindow("#32770") == nullptr)) {
           return;
         }
         const TimedMacro m = PanelMacroOf(dialog, 0);
         WT_CHECK_EQ(StepWaitMs(m.step[0]), 1500u);
         // A Shift+click from the panel's menu of mouse steps: a right click on the panel, M
         // opens Add mouse step, S chooses Shift+left click.
         const POINT panel = CentreOf(dialog.m_panel1.GetSafeHwnd());
         WT_CHECK(wt::Xdotool({"mousemove", std::to_string(panel.x), std::to_string(panel.y)}));
         WT_CHECK(wt::Xdotool({"click", "3"}));
       },
       [&] {
         if (!RepeatStepUntil(ThreadWindow("#32768") != nullptr)) {
           return;
         }
         PumpFor(200);
         WT_CHECK(wt::Xdotool({"key", "m"}));
       },
       [&] {
         // Both menus open: the panel's and its Add mouse step.
         int menus = 0;
         HWND last = nullptr;
         for (HWND w = FindWindowExA(nullptr, nullptr, "#32768", nullptr); w != nullptr;
              w = FindWindowExA(nullptr, w, "#32768", nullptr)) {
           if (IsWindowVisible(w)) {
             ++menus;
             last = w;
           }
         }
         if (!RepeatStepUntil(menus >= 2)) {
           return;
         }
         PumpFor(200);
         WT_CHECK(ShootWindow("editor-mouse-menu", dialog.GetSafeHwnd(), last));
         WT_CHECK(wt::Xdotool({"key", "s"}));
       },
       [&] {
         if (!RepeatStepUntil(PanelMacroOf(dialog, 0).stepCount == 3)) {
           return;
         }
         PumpDialogFor(dialog, 200);
         const TimedMacro m = PanelMacroOf(dialog, 0);
         WT_REQUIRE(m.stepCount == 3);
         WT_CHECK_EQ(static_cast<int>(m.step[2].mouse), static_cast<int>(kMouseLeft));
         WT_CHECK_EQ(static_cast<int>(m.step[2].keyCount), 1);
         WT_CHECK_EQ(static_cast<int>(m.step[2].keys[0]), 0x2A);
         ButtonAssignment shown{};
         dialog.m_panel1.GetAssignment(shown);
         std::printf("panel 1: \"%s\"\n", shown.text);
         WT_CHECK(std::string(shown.text).find("(1500 ms)") != std::string::npos);
         WT_CHECK(std::string(shown.text).find("Left click") != std::string::npos);
         WT_CHECK(dialog.m_session.Changed());
         PumpDialogFor(dialog, 200);
         WT_CHECK(ShootWindow("editor-macro-panel", dialog.GetSafeHwnd()));
         // Saved with the keys.
         SetForegroundWindow(dialog.GetSafeHwnd());
         WT_CHECK(wt::Xdotool({"key", "ctrl+s"}));
         PumpDialogFor(dialog, 400);
         WT_CHECK(!dialog.m_session.Changed());
         const auto vpr = wt::ReadWholeFile(wt::UserPath("profile\\Doom\\Ann.vpr"));
         const auto vpm = wt::ReadWholeFile(wt::UserPath("profile\\Doom\\Ann.vpm"));
         WT_REQUIRE(vpr.has_value() && vpm.has_value());
         TimedMacroSet set{};
         WT_REQUIRE(ParseSideData(reinterpret_cast<const std::uint8_t*>(vpm->data()), vpm->size(),
                                  vpr->data(), vpr->size(), set));
         WT_CHECK_EQ(static_cast<int>(set.present), 1);
         WT_CHECK_EQ(std::memcmp(&set.macro[0], &m, sizeof m), 0);
         // The timeline of the selected button.
         PostMessageA(dialog.GetSafeHwnd(), WM_COMMAND, ID_SHOW_TIMELINE, 0);
       },
       [&] {
         if (!RepeatStepUntil(dialog.m_timeline.IsOpen())) {
           return;
         }
         PumpDialogFor(dialog, 400);
         RECT client{};
         GetClientRect(dialog.m_timeline.Window(), &client);
         WT_CHECK_EQ(static_cast<int>(client.right), TimelineOpeningClientWidth(96));
         WT_CHECK(ShootWindow("editor-timeline-en-100", dialog.m_timeline.Window()));
       }});
}
