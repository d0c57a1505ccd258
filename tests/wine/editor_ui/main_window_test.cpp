// The main window and the About window in a real window system: texts and menus by language,
// panels fitted to their text, the panel menu request, and the About window over the main one.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "editor/skin/dpi_scale.h"
#include "editor/win32/editor_messages.h"
#include "editor/win32/app/main_dialog.h"
#include "editor/win32/controls/language_text.h"
#include "editor/win32/res/resource.h"
#include "tests/wine/editor_ui/modal_steps.h"
#include "tests/wine/support/wine_test.h"

namespace {

// The lookup is by position because a popup in a menu bar has no command ID to search for. The
// buffer starts zeroed, so a position with no item gives an empty string.
std::string MenuText(HMENU menu, UINT position) {
  char text[256] = {};
  GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
  return text;
}

// The point is in screen coordinates, as xdotool's mousemove takes them. Edges 100 and 301 give
// 200, since the division drops the half.
POINT CentreOf(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

std::string LabelText(const CSkinLabel& label) {
  char text[256] = {};
  label.GetText(text);
  return text;
}

// What the user reads: captions, labels, the empty panels, the menu's popups and Help items.
std::vector<std::string> TextsUnder(DWORD language) {
  // The language is set before the dialog exists because its menus keep the language they were
  // loaded in.
  SetLanguage(language);
  CMainDialog dialog(nullptr);
  std::vector<std::string> texts;
  // The hover help shows the welcome text over the message area; elsewhere (and Wine starts with
  // its pointer in the middle of the screen, over a panel) it could show another.
  RunWithSteps(dialog,
               {[&] {
                  const POINT at = CentreOf(dialog.m_messageArea.GetSafeHwnd());
                  WT_CHECK(wt::Xdotool({"mousemove", std::to_string(at.x), std::to_string(at.y)}));
                },
                [] {},
                [&] {
                  ButtonAssignment panel{};
                  dialog.m_panel1.GetAssignment(panel);
                  HMENU menu = dialog.m_menu.GetSafeHmenu();
                  // The order here is the order of the expected lists in
                  // LanguageChoosesTextsAndMenus, which are compared by index. A text added here
                  // needs an entry at the same place in both lists.
                  texts = {dialog.m_fileButton.Caption(),
                           dialog.m_editButton.Caption(),
                           dialog.m_helpButton.Caption(),
                           LabelText(dialog.m_controllerLabel),
                           LabelText(dialog.m_gameLabel),
                           LabelText(dialog.m_messageArea),
                           panel.text,
                           MenuText(menu, MENU_POPUP_FILE),
                           MenuText(menu, MENU_POPUP_HELP),
                           MenuText(dialog.m_menu.GetSubMenu(MENU_POPUP_HELP), 0)};
                }});
  SetLanguage(0);
  // The list is still empty if the last step did not run; callers compare sizes before they index
  // into it.
  return texts;
}

WT_TEST(LanguageChoosesTextsAndMenus) {
  const std::vector<std::string> english = {
      "File",  "Edit",   "Help",  "Game Controller ", "Game", "Welcome to Zolvan Velmora !",
      "None ", "&File ", "&Help", "&Contents\tF1"};
  // Empty: a translation that is free to change; the 12-as-6 comparison still covers it.
  const std::vector<std::string> german = {
      "Datei", "Bearbeiten", "Hilfe", "", "Spiel", "", "Keine ", "&Datei", "&Hilfe", "&Inhalt\tF1"};
  struct Row {
    DWORD language;
    const std::vector<std::string>* expected;
  };
  const Row rows[] = {{0, &english}, {2, &german}, {10, &english} /* no tables: English */};
  for (const Row& row : rows) {
    wt::Case c("Language " + std::to_string(row.language));
    const std::vector<std::string> texts = TextsUnder(row.language);
    WT_REQUIRE(texts.size() == row.expected->size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
      // An empty expected text skips only the exact comparison. German entries 3 and 5 are such
      // cases, and the check below still demands that the window shows some text there.
      if (!(*row.expected)[i].empty()) {
        WT_CHECK_EQ(texts[i], (*row.expected)[i]);
      }
      WT_CHECK(!texts[i].empty());
    }
  }
  wt::Case c("Language 12 as 6");
  const std::vector<std::string> six = TextsUnder(6);
  const std::vector<std::string> twelve = TextsUnder(12);
  WT_REQUIRE(six.size() == twelve.size());
  for (std::size_t i = 0; i < six.size(); ++i) {
    WT_CHECK_EQ(twelve[i], six[i]);
  }
  // Without this check, 12 and 6 would also agree if both had fallen back to English, as language
  // 10 does.
  WT_CHECK(six != english);
}

// The language changes while the dialog is open. A string loaded afterwards comes in German, while
// the Help popup, loaded with the dialog, stays English.
WT_TEST(LanguageIsReadAtEachLoadButMenusKeepTheirs) {
  SetLanguage(0);
  CMainDialog dialog(nullptr);
  RunWithSteps(dialog, {[&] {
                 SetLanguage(2);
                 char text[256];
                 LoadLanguageString(IDS_HELP_CAPTION, text, sizeof text);
                 WT_CHECK_EQ(std::string(text), std::string("Hilfe"));
                 WT_CHECK_EQ(MenuText(dialog.m_menu.GetSafeHmenu(), MENU_POPUP_HELP),
                             std::string("&Help"));
                 SetLanguage(0);
               }});
}

RECT WindowRect(const CWnd& window) {
  RECT r;
  GetWindowRect(window.GetSafeHwnd(), &r);
  return r;
}

// The other fields are zero. A text longer than the field is cut and still terminated, and passing
// it through "%s" keeps a percent sign in it literal.
ButtonAssignment WithText(const char* text) {
  ButtonAssignment a{};
  std::snprintf(a.text, sizeof a.text, "%s", text);
  return a;
}

// Each panel is fitted three times in a row: to a text too short to need the minimum width, to one
// wider than the panel may grow, and to an empty assignment. After each fit the width is checked,
// and the kept edge must not have moved.
WT_TEST(PanelsFitTheirTextFromTheKeptEdge) {
  SetLanguage(0);
  CMainDialog dialog(nullptr);
  RunWithSteps(dialog, {[&] {
                 // The panels' template width, laid out at the window's scale.
                 const int dpi = static_cast<int>(dialog.Dpi());
                 // Left is 0, so full.right is the full width itself; the height is not used.
                 const RECT full{0, 0, TemplateRectToPixels({5, 75, 58, 8}, dpi).Width(), 0};
                 const std::string wide(100, 'W');
                 struct Row {
                   CButtonPanel* panel;
                   // True when the right edge stays in place and the left edge moves with the
                   // text; false for the reverse.
                   bool keepsRight;
                 };
                 const Row rows[] = {{&dialog.m_panel1, true}, {&dialog.m_panel4, false}};
                 for (const Row& row : rows) {
                   wt::Case c(row.keepsRight ? "left panel" : "right panel");
                   const RECT before = WindowRect(*row.panel);
                   // Taken once, before the first fit, so an edge that drifts a little with each
                   // fit is caught as well.
                   const LONG kept = row.keepsRight ? before.right : before.left;
                   // Shows nothing, and still leaves a box to click.
                   row.panel->FitAssignment(WithText("A"));
                   RECT r = WindowRect(*row.panel);
                   WT_CHECK_EQ(r.right - r.left, static_cast<LONG>(PanelMinimumWidth(full.right)));
                   // A fixed floor that does not depend on PanelMinimumWidth, so the check above
                   // cannot pass on a tiny width merely because that function returns one.
                   WT_CHECK(r.right - r.left >= 30);
                   WT_CHECK_EQ(row.keepsRight ? r.right : r.left, kept);
                   row.panel->FitAssignment(WithText((wide + " ").c_str()));
                   r = WindowRect(*row.panel);
                   WT_CHECK_EQ(r.right - r.left, full.right);
                   WT_CHECK_EQ(row.keepsRight ? r.right : r.left, kept);
                   row.panel->FitAssignment(ButtonAssignment{});
                   ButtonAssignment shown{};
                   row.panel->GetAssignment(shown);
                   WT_CHECK_EQ(std::string(shown.text), std::string("None "));
                   r = WindowRect(*row.panel);
                   // The panel was at full width just before, so the strict upper bound shows that
                   // fitting also shrinks it again.
                   WT_CHECK(r.right - r.left >= PanelMinimumWidth(full.right) &&
                            r.right - r.left < full.right);
                   WT_CHECK_EQ(row.keepsRight ? r.right : r.left, kept);
                 }
               }});
}

WT_TEST(OnlyTheFocusedPanelAsksForItsMenu) {
  SetLanguage(0);
  CMainDialog dialog(nullptr);
  RunWithSteps(dialog, {[&] {
                 HWND main = dialog.GetSafeHwnd();
                 MSG message;
                 // Empties the queue of earlier menu requests, so that the checks below see only
                 // what this test's own clicks cause.
                 while (PeekMessageA(&message, main, WM_PANEL_MENU, WM_PANEL_MENU, PM_REMOVE)) {
                 }
                 SetFocus(dialog.m_panel1.GetSafeHwnd());
                 // SendMessage returns after the panel has handled the click, so a request it
                 // posted would already be in the queue for the next line to find.
                 SendMessageA(dialog.m_panel2.GetSafeHwnd(), WM_RBUTTONUP, 0, 0);
                 WT_CHECK(!PeekMessageA(&message, main, WM_PANEL_MENU, WM_PANEL_MENU, PM_NOREMOVE));

                 SendMessageA(dialog.m_panel1.GetSafeHwnd(), WM_RBUTTONUP, 0, 0);
                 WT_REQUIRE(PeekMessageA(&message, main, WM_PANEL_MENU, WM_PANEL_MENU, PM_REMOVE));
                 POINT cursor;
                 GetCursorPos(&cursor);
                 // NOLINTNEXTLINE(performance-no-int-to-ptr)
                 const auto* point = reinterpret_cast<const POINT*>(message.wParam);
                 // wParam holds the address of a POINT, not the coordinates. It is read after the
                 // click's handler has returned, so the point must not live on that handler's
                 // stack.
                 WT_REQUIRE(point != nullptr);
                 WT_CHECK_EQ(point->x, cursor.x);
                 WT_CHECK_EQ(point->y, cursor.y);
                 WT_CHECK_EQ(message.lParam, static_cast<LPARAM>(0));
               }});
}

// Carries the owner into the enumeration callback and the result back out, since the callback gets
// a single LPARAM. `found` stays null when nothing matches.
struct PopupSearch {
  HWND owner;
  HWND found;
};

// Returning TRUE goes on to the next window; FALSE ends the enumeration at the first match.
BOOL CALLBACK FindOwnedPopup(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<PopupSearch*>(data);  // NOLINT(performance-no-int-to-ptr)
  if (GetWindow(window, GW_OWNER) != search->owner || !IsWindowVisible(window)) {
    return TRUE;
  }
  search->found = window;
  return FALSE;
}

// The visible window of this thread that `owner` owns, or null.
HWND OpenPopupOf(HWND owner) {
  PopupSearch search{owner, nullptr};
  // The result is read from `search`, not from the return value, which is FALSE both when the
  // callback stops early and when the thread has no windows.
  EnumThreadWindows(GetCurrentThreadId(), &FindOwnedPopup, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Ends an About window that a failed step left open, so that the main window can end.
void CloseLeftOver(HWND main) {
  if (HWND about = OpenPopupOf(main)) {
    PostMessageA(about, WM_COMMAND, IDCANCEL, 0);
  }
}

// Screenshots for the documentation, and the About window's modal run over the main window.
WT_TEST(MainAndAboutWindowsInEnglishAndGerman) {
  struct Row {
    DWORD language;
    const char* suffix;
  };
  const Row rows[] = {{0, "en"}, {2, "de"}};
  for (const Row& row : rows) {
    wt::Case c(row.suffix);
    SetLanguage(row.language);
    CMainDialog dialog(nullptr);
    CWnd::SetMainWindow(&dialog);
    // Both handles are declared outside the steps because the steps share them: one step finds the
    // About window and the next checks that it is gone.
    HWND main = nullptr;
    HWND about = nullptr;
    RunWithSteps(dialog,
                 {[&] {
                    main = dialog.GetSafeHwnd();
                    PumpFor(400);
                    WT_CHECK(ShootWindow(std::string("editor-main-") + row.suffix, main));
                    // Posted, not sent: About runs modally, so a sent command would not return
                    // until it closed, and this step could not end.
                    PostMessageA(main, WM_COMMAND, ID_ABOUT, 0);
                  },
                  [&] {
                    about = OpenPopupOf(main);
                    WT_REQUIRE(about != nullptr);
                    WT_CHECK(!IsWindowEnabled(main));  // its owner is disabled while it runs
                    PumpFor(400);
                    WT_CHECK(ShootWindow(std::string("editor-about-") + row.suffix, about));
                    // Escape goes to the window with the focus, as a real key would. This is the
                    // first of two ways to close About; the second run uses its OK button.
                    PostMessageA(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
                  },
                  [&] {
                    WT_CHECK(!IsWindow(about));
                    WT_CHECK(IsWindowEnabled(main));
                    PostMessageA(main, WM_COMMAND, ID_ABOUT, 0);
                  },
                  [&] {
                    about = OpenPopupOf(main);
                    WT_REQUIRE(about != nullptr);
                    HWND ok = GetDlgItem(about, IDC_ABOUT_OK);
                    // The same command a real click on the button sends to its parent: control ID
                    // in the low word, BN_CLICKED in the high word, and the button's handle in
                    // lParam.
                    PostMessageA(about, WM_COMMAND, MAKEWPARAM(IDC_ABOUT_OK, BN_CLICKED),
                                 reinterpret_cast<LPARAM>(ok));
                  },
                  [&] {
                    WT_CHECK(!IsWindow(about));
                    WT_CHECK(IsWindowEnabled(main));
                    CloseLeftOver(main);
                  }});
    // `dialog` is destroyed at the end of this pass, so its address must not stay registered as
    // the main window.
    CWnd::SetMainWindow(nullptr);
  }
  SetLanguage(0);
}

}  // namespace
