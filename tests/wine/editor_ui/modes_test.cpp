// A button's mode as a player sets it in the main window: Repeat from panel 1's menu, its interval
// typed (one out of range refused first), Toggle hold from panel 2's, each panel showing its mode
// and the hover help naming it; saved with Ctrl+S into the ".vpm" beside the ".vpr" and published
// in "ButtonMacros" beside "ButtonMap", both read back with the modes; the timeline's picture.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "editor/store/filled_text.h"
#include "common/macro_side_data.h"
#include "common/names.h"
#include "editor/skin/dialog_template.h"
#include "editor/skin/panel_layout.h"
#include "editor/win32/app/main_dialog.h"
#include "editor/win32/controls/language_text.h"
#include "editor/win32/controls/skin_font.h"
#include "editor/win32/res/resource.h"
#include "tests/wine/editor_ui/modal_steps.h"
#include "tests/wine/support/pointer_steps.h"
#include "tests/wine/support/wine_test.h"

namespace {

// Ann of Doom with A on button 1 and B on button 2.
void WritePlayer() {
  ProfileFile file = PlayerAnn();
  const struct {
    int panel;
    const char* text;
    std::uint8_t key;
  } keys[] = {{0, "A ", 0x1E}, {1, "B ", 0x30}};
  for (const auto& k : keys) {
    ButtonAssignment& a = file.assignment[kFirstPanelAssignment + k.panel];
    std::snprintf(a.text, sizeof a.text, "%s", k.text);
    a.keys.keys[0] = k.key;
    a.keys.totalKeys = 1;
    a.keys.stepKeys[0] = 1;
  }
  WriteDoomAnn(file);
}

HWND OpenMenu() {
  for (HWND w = FindWindowExA(nullptr, nullptr, "#32768", nullptr); w != nullptr;
       w = FindWindowExA(nullptr, w, "#32768", nullptr)) {
    if (IsWindowVisible(w)) {
      return w;
    }
  }
  return nullptr;
}

std::string Text(UINT id) {
  char text[256] = {};
  LoadLanguageString(id, text, sizeof text);
  return text;
}

std::string DialogText(HWND dialog, int control) {
  char text[256] = {};
  GetDlgItemTextA(dialog, control, text, sizeof text);
  return text;
}

// Clears the interval field and types `digits` with real keys.
void TypeInterval(HWND box, const char* digits) {
  WT_CHECK(ClickAt(CentreOf(GetDlgItem(box, IDC_INTERVAL_MS))));
  WT_CHECK(wt::Xdotool({"key", "End", "BackSpace", "BackSpace", "BackSpace", "BackSpace"}));
  WT_CHECK(wt::Xdotool({"type", "--delay", "40", digits}));
  PumpFor(200);
}

// The width a panel fits itself to for `shown`, measured in the panel's own font.
int FittedWidth(CMainDialog& dialog, CButtonPanel& panel, const std::string& shown) {
  const UINT dpi = dialog.Dpi();
  CFont font;
  if (!CreateSkinFont(font, SkinFontUse::kPanel, 0, dpi)) {
    return -1;
  }
  HDC dc = GetDC(panel.GetSafeHwnd());
  const HGDIOBJ previous = SelectObject(dc, font.GetSafeHandle());
  SIZE size{};
  GetTextExtentPoint32A(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
  SelectObject(dc, previous);
  ReleaseDC(panel.GetSafeHwnd(), dc);
  const int full = TemplateRectToPixels({5, 75, 58, 8}, static_cast<int>(dpi)).Width();
  return FitPanelRect(PanelSide::kLeft, {0, 0, full, 10}, full, size.cx, size.cy).Width();
}

int WidthOf(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return r.right - r.left;
}

bool SameEntry(const ButtonModeEntry& a, const ButtonModeEntry& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The modes side data says, beside the bytes it was written beside.
bool ModesOf(const std::string& side, const std::string& base, ButtonModes& modes) {
  TimedMacroSet set{};
  ShiftSideData shift{};
  if (!ParseSideData(reinterpret_cast<const std::uint8_t*>(side.data()), side.size(), base.data(),
                     base.size(), set, shift) ||
      !shift.hasModes) {
    return false;
  }
  modes = shift.modes;
  return true;
}

void CheckSavedModes(const ButtonModes& modes) {
  WT_CHECK(SameEntry(modes.entry[0][0], MakeModeEntry(ButtonMode::kRepeat, 100)));
  WT_CHECK(SameEntry(modes.entry[0][1], MakeModeEntry(ButtonMode::kToggleHold)));
  for (int b = 2; b < kButtonPanels; ++b) {
    WT_CHECK_EQ(static_cast<int>(ModeOf(modes.entry[0][b])), static_cast<int>(ButtonMode::kTap));
  }
  for (int b = 0; b < kButtonPanels; ++b) {
    WT_CHECK_EQ(static_cast<int>(ModeOf(modes.entry[1][b])), static_cast<int>(ButtonMode::kTap));
  }
}

}  // namespace

WT_TEST(ModesChosenFromThePanelsMenusAreShownSavedAndPublished) {
  SetLanguage(0);
  SetSelection("Doom", "Ann");
  WritePlayer();
  CMainDialog dialog(nullptr);
  int plainWidth = 0;
  RunWithSteps(
      dialog,
      {[&] {
         WT_REQUIRE(std::string(dialog.m_store.CurrentPlayer()) == "Ann");
         // Panel 1 chosen (a click starts a recording, Pause ends it with the keys as they were),
         // then its menu.
         WT_REQUIRE(ClickAt(CentreOf(dialog.m_panel1.GetSafeHwnd())));
         PumpDialogFor(dialog, 300);
         WT_CHECK(wt::Xdotool({"key", "Pause"}));
         PumpDialogFor(dialog, 300);
         WT_REQUIRE(dialog.m_session.m_keyboardActive == 1);
         plainWidth = WidthOf(dialog.m_panel1.GetSafeHwnd());
         WT_CHECK_EQ(plainWidth, FittedWidth(dialog, dialog.m_panel1, "A"));
         WT_CHECK(ClickAt(CentreOf(dialog.m_panel1.GetSafeHwnd()), "3"));
       },
       [&] {
         const HWND menu = OpenMenu();
         if (!RepeatStepUntil(menu != nullptr)) {
           return;
         }
         PumpFor(200);
         // The five modes as a group of choices, Tap chosen.
         HMENU popup = dialog.m_menu.GetSubMenu(MENU_POPUP_SETTINGS);
         for (const UINT id : {ID_MODE_TAP, ID_MODE_HOLD, ID_MODE_REPEAT, ID_MODE_TOGGLE_HOLD,
                               ID_MODE_TOGGLE_REPEAT}) {
           MENUITEMINFOA info{};
           info.cbSize = sizeof info;
           info.fMask = MIIM_FTYPE | MIIM_STATE;
           WT_REQUIRE(GetMenuItemInfoA(popup, id, FALSE, &info) != FALSE);
           WT_CHECK((info.fType & MFT_RADIOCHECK) != 0);
           WT_CHECK_EQ((info.fState & MFS_CHECKED) != 0, id == ID_MODE_TAP);
           WT_CHECK((info.fState & MFS_DISABLED) == 0);
         }
         WT_CHECK(ShootWindow("editor-mode-menu", dialog.GetSafeHwnd(), menu));
         WT_CHECK(wt::Xdotool({"key", "r"}));  // Repeat while held...
       },
       [&] {
         HWND box = ThreadWindow("#32770");
         if (!RepeatStepUntil(box != nullptr && GetDlgItem(box, IDC_INTERVAL_MS) != nullptr)) {
           return;
         }
         PumpFor(200);
         // It opens on the default, saying what that plays as at Doom's key timing.
         WT_CHECK_EQ(DialogText(box, IDC_INTERVAL_MS), std::string("100"));
         std::printf("dialog says: %s\n", DialogText(box, IDC_INTERVAL_PLAYED).c_str());
         WT_CHECK(DialogText(box, IDC_INTERVAL_PROMPT).find("Button 1") != std::string::npos);
         WT_CHECK(ShootWindow("editor-interval-dialog", box));
         // 20 ms is refused: the dialog says what it takes and stays open.
         TypeInterval(box, "20");
         WT_CHECK_EQ(DialogText(box, IDC_INTERVAL_PLAYED), Text(IDS_INTERVAL_REFUSED));
         WT_CHECK(wt::Xdotool({"key", "Return"}));
         PumpFor(300);
         WT_CHECK(IsWindow(box) && IsWindowVisible(box));
         WT_CHECK_EQ(DialogText(box, IDC_INTERVAL_PLAYED), Text(IDS_INTERVAL_REFUSED));
         WT_CHECK(ShootWindow("editor-interval-refused", box));
         WT_CHECK(ModeOf(dialog.m_panels.Mode(0)) == ButtonMode::kTap);
         TypeInterval(box, "100");
         WT_CHECK(DialogText(box, IDC_INTERVAL_PLAYED).find("100") != std::string::npos);
         WT_CHECK(wt::Xdotool({"key", "Return"}));
       },
       [&] {
         if (!RepeatStepUntil(ThreadWindow("#32770") == nullptr)) {
           return;
         }
         PumpDialogFor(dialog, 200);
         WT_CHECK(SameEntry(dialog.m_panels.Mode(0), MakeModeEntry(ButtonMode::kRepeat, 100)));
         WT_CHECK(dialog.m_session.Changed());
         WT_CHECK_EQ(MessageAreaText(dialog), Text(IDS_REST_CHANGED_UNSAVED));
         // The panel shows its mark after its keys, fitted to both.
         const std::string shown = "A " + FilledText(Text(IDS_MODE_MARK_REPEAT), {"100"});
         std::printf("panel 1 shows \"%s\": %d pixels, %d without the mark\n", shown.c_str(),
                     WidthOf(dialog.m_panel1.GetSafeHwnd()), plainWidth);
         WT_CHECK_EQ(WidthOf(dialog.m_panel1.GetSafeHwnd()),
                     FittedWidth(dialog, dialog.m_panel1, shown));
         WT_CHECK(WidthOf(dialog.m_panel1.GetSafeHwnd()) > plainWidth);
         // Panel 2: Toggle hold from its menu.
         WT_REQUIRE(ClickAt(CentreOf(dialog.m_panel2.GetSafeHwnd())));
         PumpDialogFor(dialog, 300);
         WT_CHECK(wt::Xdotool({"key", "Pause"}));
         PumpDialogFor(dialog, 300);
         WT_CHECK(ClickAt(CentreOf(dialog.m_panel2.GetSafeHwnd()), "3"));
       },
       [&] {
         const HWND menu = OpenMenu();
         if (!RepeatStepUntil(menu != nullptr)) {
           return;
         }
         PumpFor(200);
         WT_CHECK(wt::Xdotool({"key", "g"}));  // Toggle hold
       },
       [&] {
         if (!RepeatStepUntil(OpenMenu() == nullptr &&
                              ModeOf(dialog.m_panels.Mode(1)) == ButtonMode::kToggleHold)) {
           return;
         }
         PumpDialogFor(dialog, 200);
         WT_CHECK(SameEntry(dialog.m_panels.Mode(1), MakeModeEntry(ButtonMode::kToggleHold)));
         WT_CHECK(SameEntry(dialog.m_panels.Mode(0), MakeModeEntry(ButtonMode::kRepeat, 100)));
         WT_CHECK_EQ(WidthOf(dialog.m_panel2.GetSafeHwnd()),
                     FittedWidth(dialog, dialog.m_panel2, "B " + Text(IDS_MODE_MARK_TOGGLE)));
         // The hover help over panel 1 names its mode.
         const POINT over = CentreOf(dialog.m_panel1.GetSafeHwnd());
         WT_CHECK(wt::Xdotool({"mousemove", std::to_string(over.x), std::to_string(over.y)}));
         std::string help;
         for (int i = 0; i < 20; ++i) {
           PumpDialogFor(dialog, 50);
           help = MessageAreaText(dialog);
           if (help.find("every 100 ms") != std::string::npos) {
             break;
           }
         }
         std::printf("hover help: %s\n", help.c_str());
         const std::string name = FilledText(Text(IDS_MODE_NAME_REPEAT), {"100"});
         WT_CHECK(help.find(name) != std::string::npos);
         WT_CHECK(ShootWindow("editor-mode-panels", dialog.GetSafeHwnd()));
         // Saved with the keys.
         SetForegroundWindow(dialog.GetSafeHwnd());
         WT_CHECK(wt::Xdotool({"key", "ctrl+s"}));
         PumpDialogFor(dialog, 500);
         WT_CHECK(!dialog.m_session.Changed());
         const auto vpr = wt::ReadWholeFile(wt::UserPath("profile\\Doom\\Ann.vpr"));
         const auto vpm = wt::ReadWholeFile(wt::UserPath("profile\\Doom\\Ann.vpm"));
         WT_REQUIRE(vpr.has_value() && vpm.has_value());
         ButtonModes saved{};
         WT_REQUIRE(ModesOf(*vpm, *vpr, saved));
         CheckSavedModes(saved);
         // Published beside the map; earlier versions see button 2 hold.
         ButtonModes published{};
         WT_REQUIRE(ModesOf(PublishedValue(kValueButtonMacros), PublishedValue(kValueButtonMap),
                            published));
         CheckSavedModes(published);
         const std::string holds = PublishedValue(kValueHoldButtons);
         WT_REQUIRE(holds.size() == 4);
         WT_CHECK_EQ(static_cast<int>(holds[0]), 0x02);
         // The timeline of panel 2, still selected: the chord held until the next press.
         PostMessageA(dialog.GetSafeHwnd(), WM_COMMAND, ID_SHOW_TIMELINE, 0);
       },
       [&] {
         if (!RepeatStepUntil(dialog.m_timeline.IsOpen())) {
           return;
         }
         PumpDialogFor(dialog, 400);
         WT_CHECK(ShootWindow("editor-timeline-toggle-hold", dialog.m_timeline.Window()));
         // Panel 1 chosen again (a click and Pause), the timeline, which may lie over the panels
         // on this display, closed first; opened again it shows the next play.
         SendMessageA(dialog.m_timeline.Window(), WM_CLOSE, 0, 0);
         PumpDialogFor(dialog, 200);
         WT_REQUIRE(ClickAt(CentreOf(dialog.m_panel1.GetSafeHwnd())));
         PumpDialogFor(dialog, 300);
         WT_CHECK(wt::Xdotool({"key", "Pause"}));
         PumpDialogFor(dialog, 300);
         WT_CHECK_EQ(dialog.m_session.SelectedPanelIndex(), 0);
         PostMessageA(dialog.GetSafeHwnd(), WM_COMMAND, ID_SHOW_TIMELINE, 0);
       },
       [&] {
         if (!RepeatStepUntil(dialog.m_timeline.IsOpen())) {
           return;
         }
         PumpDialogFor(dialog, 400);
         WT_CHECK(ShootWindow("editor-timeline-repeat", dialog.m_timeline.Window()));
       }});
}
