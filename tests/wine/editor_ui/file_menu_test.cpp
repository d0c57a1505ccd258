// The file commands in the editor's own window, driven with real clicks and keys from a second
// thread while the window runs: Add Game puts the new game in its sorted place and makes its
// folder; Exit with changes asks first, Cancel keeps the editor open and No ends it without
// writing the index; Game program takes a program from its open dialog, the game's item names it
// under the pointer, and Save writes it to the index.
#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "common/names.h"
#include "editor/win32/app/editor_app.h"
#include "editor/win32/app/main_dialog.h"
#include "editor/win32/controls/language_text.h"
#include "editor/win32/res/resource.h"
#include "tests/wine/editor_files/dialog_driver.h"
#include "tests/wine/editor_ui/modal_steps.h"
#include "tests/wine/support/wine_test.h"

namespace {

// The editor's main window once it shows; false (and a failure) when it does not.
bool WaitForMainWindow(CMainDialog& dialog, HWND* window) {
  if (wt::WaitUntil(
          [&] {
            *window = dialog.GetSafeHwnd();
            return *window != nullptr && IsWindowVisible(*window);
          },
          10000)) {
    return true;
  }
  wt::Fail(__FILE__, __LINE__, "the main window did not show");
  return false;
}

// The remembered selection: none, or the game alone.
void RememberGame(const char* game) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    wt::Fail(__FILE__, __LINE__, "cannot open the settings key");
    return;
  }
  RegDeleteValueA(key, kValueCurrentPlayer);
  if (game == nullptr) {
    RegDeleteValueA(key, kValueCurrentGame);
  } else {
    RegSetValueExA(key, kValueCurrentGame, 0, REG_SZ, reinterpret_cast<const BYTE*>(game),
                   static_cast<DWORD>(lstrlenA(game) + 1));
  }
  RegCloseKey(key);
}

void ClearSelection() {
  RememberGame(nullptr);
}

// The games under the tree's root, in the order shown (read from the test's thread: the tree
// answers its messages from the window's).
std::vector<std::string> GamesShown(const CGameTree& tree) {
  std::vector<std::string> games;
  for (HTREEITEM item = tree.GetChildItem(tree.GetRootItem()); item != nullptr;
       item = tree.GetNextSiblingItem(item)) {
    games.push_back(tree.GetItemText(item));
  }
  return games;
}

bool ClickOn(HWND window) {
  RECT r;
  if (!GetWindowRect(window, &r)) {
    return false;
  }
  return wt::Xdotool({"mousemove", std::to_string((r.left + r.right) / 2),
                      std::to_string((r.top + r.bottom) / 2), "click", "1"});
}

// The items to click, from `menu` down, to reach `command`: each is a menu and a position in it.
bool PathTo(HMENU menu, UINT command, std::vector<std::pair<HMENU, int>>& path) {
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    path.emplace_back(menu, i);
    const HMENU sub = GetSubMenu(menu, i);
    if (sub != nullptr ? PathTo(sub, command, path) : GetMenuItemID(menu, i) == command) {
      return true;
    }
    path.pop_back();
  }
  return false;
}

// Opens the File popup with a click on its button and clicks down to the item `command`; with a
// picture name, the pointer rests on the item and the window is shot before the click.
bool ChooseFromFileMenu(CMainDialog& dialog, UINT command, const std::string& shot = "") {
  std::vector<std::pair<HMENU, int>> path;
  if (!PathTo(dialog.m_menu.GetSubMenu(MENU_POPUP_FILE), command, path)) {
    wt::Fail(__FILE__, __LINE__, "the File popup has no item " + std::to_string(command));
    return false;
  }
  if (!ClickOn(dialog.m_fileButton.GetSafeHwnd())) {
    return false;
  }
  for (const auto& [menu, position] : path) {
    RECT r{};
    // The popup that holds the item is open once it has a place on the screen.
    if (!wt::WaitUntil(
            [&] {
              return GetMenuItemRect(nullptr, menu, static_cast<UINT>(position), &r) &&
                     r.right > r.left;
            },
            5000)) {
      wt::Fail(__FILE__, __LINE__,
               "a popup on the way to item " + std::to_string(command) + " did not open");
      return false;
    }
    Sleep(200);
    const std::string x = std::to_string((r.left + r.right) / 2);
    const std::string y = std::to_string((r.top + r.bottom) / 2);
    if (!shot.empty() && menu == path.back().first) {
      wt::Xdotool({"mousemove", x, y});
      Sleep(300);
      ShootWindow(shot, dialog.GetSafeHwnd());
    }
    if (!wt::Xdotool({"mousemove", x, y, "click", "1"})) {
      return false;
    }
  }
  return true;
}

// The message box the window shows over itself, waiting up to 5 s.
HWND BoxOver(HWND window) {
  HWND box = nullptr;
  wt::WaitUntil(
      [&] {
        box = GetLastActivePopup(window);
        return box != nullptr && box != window && IsWindowVisible(box);
      },
      5000);
  return box != window ? box : nullptr;
}

std::string Text(UINT id) {
  char text[256] = {};
  LoadLanguageString(id, text, sizeof text);
  return text;
}

// The tree's game item of that name, or null (asked from the test's thread).
HTREEITEM GameItem(const CGameTree& tree, const std::string& game) {
  for (HTREEITEM item = tree.GetChildItem(tree.GetRootItem()); item != nullptr;
       item = tree.GetNextSiblingItem(item)) {
    if (tree.GetItemText(item) == game) {
      return item;
    }
  }
  return nullptr;
}

// Rests the pointer on the text of the tree item.
bool PointAt(const CGameTree& tree, HTREEITEM item) {
  RECT r{};
  static_assert(sizeof item <= sizeof r);
  std::memcpy(&r, &item, sizeof item);  // the message takes the item in the rectangle's place
  if (SendMessageA(tree.GetSafeHwnd(), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r)) == 0) {
    return false;
  }
  POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ClientToScreen(tree.GetSafeHwnd(), &middle);
  return wt::Xdotool({"mousemove", std::to_string(middle.x), std::to_string(middle.y)});
}

std::string MessageArea(const CMainDialog& dialog) {
  char text[256] = {};
  dialog.m_messageArea.GetText(text);
  return text;
}

bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

WT_TEST(AddGameThenExitAsksCancelKeepsNoLeavesTheIndex) {
  SetLanguage(0);
  ClearSelection();
  TestDriver();
  CreateDirectoryA(wt::UserPath("profile").c_str(), nullptr);  // as an installation has it
  WT_REQUIRE(RegisterMainWindowClass(GetModuleHandleA(nullptr)));
  const std::string indexPath = wt::UserPath(kGameIndexFile);
  const std::optional<std::string> indexBefore = wt::ReadWholeFile(indexPath);
  WT_REQUIRE(indexBefore.has_value());

  CMainDialog dialog(nullptr);
  std::vector<std::string> gamesBefore;
  std::vector<std::string> gamesAfter;
  std::string selected;
  std::string question;
  bool openAfterCancel = false;
  bool ended = false;
  HWND window = nullptr;
  const auto drive = [&] {
    if (!WaitForMainWindow(dialog, &window)) {
      return;
    }
    Sleep(300);
    gamesBefore = GamesShown(dialog.m_gameTree);
    WT_REQUIRE(ChooseFromFileMenu(dialog, ID_ADD_GAME));
    HWND add = WaitForDialog("Add Game");
    WT_REQUIRE(add != nullptr);
    WT_REQUIRE(TypeInto(add, "Hexen", {"Return"}));
    WT_REQUIRE(wt::WaitUntil([&] { return !IsWindow(add); }, 5000));
    Sleep(300);
    gamesAfter = GamesShown(dialog.m_gameTree);
    selected = dialog.m_gameTree.GetItemText(dialog.m_gameTree.GetSelectedItem());
    ShootWindow("editor-game-added", window);

    // Exit with a change: the question, then Cancel.
    WT_REQUIRE(ClickOn(dialog.m_closeButton.GetSafeHwnd()));
    HWND box = BoxOver(window);
    WT_REQUIRE(box != nullptr);
    question = MessageBoxText(box);
    ShootWindow("editor-save-question", box);
    WT_REQUIRE(TypeInto(box, "", {"Escape"}));
    WT_REQUIRE(wt::WaitUntil([&] { return !IsWindow(box); }, 5000));
    Sleep(300);
    openAfterCancel = IsWindowVisible(window) != 0;

    // Again, answered No: the editor ends and saves nothing.
    WT_REQUIRE(ChooseFromFileMenu(dialog, ID_EXIT));
    box = BoxOver(window);
    WT_REQUIRE(box != nullptr);
    WT_REQUIRE(ClickOn(GetDlgItem(box, IDNO)));
    ended = wt::WaitUntil([&] { return !IsWindow(window); }, 5000);
  };
  RunDriven([&] { dialog.DoModal(); },
            [&] {
              drive();
              // A step that failed left the editor open: Exit, and the question is answered No.
              if (window != nullptr && IsWindow(window)) {
                PostMessageA(window, WM_CANCELMODE, 0, 0);  // closes an open popup
                PostMessageA(window, WM_COMMAND, ID_EXIT, 0);
              }
            },
            "");
  WT_CHECK((gamesBefore == std::vector<std::string>{"Doom", "Heretic", "Quake"}));
  WT_CHECK((gamesAfter == std::vector<std::string>{"Doom", "Heretic", "Hexen", "Quake"}));
  WT_CHECK_EQ(selected, std::string("Hexen"));
  WT_CHECK(IsFolder(wt::UserPath("profile\\Hexen")));
  WT_CHECK_EQ(question, Text(IDS_SAVE_QUESTION));
  WT_CHECK(openAfterCancel);
  WT_CHECK(ended);
  WT_CHECK(wt::ReadWholeFile(indexPath) == indexBefore);
}

WT_TEST(GameProgramAndKeyTimingAreChosenShownUnderThePointerAndSaved) {
  SetLanguage(0);
  RememberGame("Doom");
  TestDriver();
  WNDCLASSEXA registered{};
  registered.cbSize = sizeof registered;
  WT_REQUIRE(RegisterMainWindowClass(GetModuleHandleA(nullptr)) ||
             GetClassInfoExA(GetModuleHandleA(nullptr), kEditorWindowClass, &registered));
  const std::string indexPath = wt::UserPath(kGameIndexFile);

  CMainDialog dialog(nullptr);
  std::string title;
  std::string hoverBefore;
  std::string hoverAfter;
  std::string hoverTiming;
  bool checked60 = false;
  bool ended = false;
  HWND window = nullptr;
  const auto drive = [&] {
    if (!WaitForMainWindow(dialog, &window)) {
      return;
    }
    Sleep(300);
    HTREEITEM doom = GameItem(dialog.m_gameTree, "Doom");
    WT_REQUIRE(doom != nullptr);
    WT_REQUIRE(PointAt(dialog.m_gameTree, doom));
    wt::WaitUntil([&] { return (hoverBefore = MessageArea(dialog)) == Text(IDS_HINT_GAME_TREE); },
                  3000);

    // Cancel changes nothing; then notepad is chosen.
    WT_REQUIRE(ChooseFromFileMenu(dialog, ID_GAME_PROGRAM));
    HWND open = WaitForDialog(Text(IDS_PROGRAM_DIALOG_TITLE));
    WT_REQUIRE(open != nullptr);
    WT_REQUIRE(TypeInto(open, "", {"Escape"}));
    WT_REQUIRE(wt::WaitUntil([&] { return !IsWindow(open); }, 5000));
    WT_CHECK(!dialog.m_session.Changed());
    WT_REQUIRE(ChooseFromFileMenu(dialog, ID_GAME_PROGRAM, "game-program-menu"));
    open = WaitForDialog(Text(IDS_PROGRAM_DIALOG_TITLE));
    WT_REQUIRE(open != nullptr);
    Sleep(500);
    title = Text(open);
    ShootWindow("game-program-dialog", open);
    WT_REQUIRE(TypeInto(open, "C:\\windows\\notepad.exe", {"Return"}));
    WT_REQUIRE(wt::WaitUntil([&] { return !IsWindow(open); }, 5000));

    // The game's item names its program under the pointer.
    WT_REQUIRE(PointAt(dialog.m_gameTree, doom));
    wt::WaitUntil(
        [&] { return (hoverAfter = MessageArea(dialog)).find("notepad.exe") != std::string::npos; },
        3000);
    ShootWindow("game-program-hover", window);

    // Key timing, from the same menu: the choice is checked when the menu opens again, and the
    // hover names it under the program.
    WT_REQUIRE(ChooseFromFileMenu(dialog, ID_KEY_TIMING_60));
    WT_REQUIRE(ChooseFromFileMenu(dialog, ID_KEY_TIMING_60, "key-timing-menu"));
    checked60 =
        (GetMenuState(dialog.m_menu.GetSubMenu(MENU_POPUP_FILE), ID_KEY_TIMING_60, MF_BYCOMMAND) &
         MF_CHECKED) != 0;
    WT_REQUIRE(PointAt(dialog.m_gameTree, doom));
    wt::WaitUntil(
        [&] { return (hoverTiming = MessageArea(dialog)).find("Key timing") != std::string::npos; },
        3000);

    WT_REQUIRE(ChooseFromFileMenu(dialog, ID_SAVE));
    wt::WaitUntil([&] { return !dialog.m_session.Changed(); }, 3000);
    WT_REQUIRE(ChooseFromFileMenu(dialog, ID_EXIT));
    ended = wt::WaitUntil([&] { return !IsWindow(window); }, 5000);
  };
  RunDriven([&] { dialog.DoModal(); },
            [&] {
              drive();
              if (window != nullptr && IsWindow(window)) {
                PostMessageA(window, WM_CANCELMODE, 0, 0);
                PostMessageA(window, WM_COMMAND, ID_EXIT, 0);
              }
            },
            "");
  WT_CHECK_EQ(title, Text(IDS_PROGRAM_DIALOG_TITLE));
  WT_CHECK_EQ(hoverBefore, Text(IDS_HINT_GAME_TREE));
  WT_CHECK_EQ(hoverAfter, std::string("Game program: notepad.exe"));
  WT_CHECK(checked60);
  WT_CHECK_EQ(hoverTiming,
              std::string("Game program: notepad.exe\nKey timing: games at 60 frames a second"));
  WT_CHECK(ended);
  const std::optional<std::string> index = wt::ReadWholeFile(indexPath);
  WT_REQUIRE(index.has_value());
  wt::Case c("index:\n" + *index);
  const std::size_t doom = index->find("[Doom]");
  WT_REQUIRE(doom != std::string::npos);
  const std::string section = index->substr(doom, index->find('[', doom + 1) - doom);
  WT_CHECK(section.find("Number=2\r\nProgram=notepad.exe\r\nKeyTiming=60\r\n") !=
           std::string::npos);
}

// A game without players says to add one; once a player is added, the line says to click a
// button's panel and type its keys.
WT_TEST(AddedPlayerIsToldToRecordOnAPanel) {
  SetLanguage(0);
  RememberGame("Heretic");
  TestDriver();
  CreateDirectoryA(wt::UserPath("profile").c_str(), nullptr);
  CreateDirectoryA(wt::UserPath("profile\\Heretic").c_str(), nullptr);
  WNDCLASSEXA registered{};
  registered.cbSize = sizeof registered;
  WT_REQUIRE(RegisterMainWindowClass(GetModuleHandleA(nullptr)) ||
             GetClassInfoExA(GetModuleHandleA(nullptr), kEditorWindowClass, &registered));

  CMainDialog dialog(nullptr);
  std::string before;
  std::string after;
  std::string selected;
  bool ended = false;
  HWND window = nullptr;
  const auto drive = [&] {
    if (!WaitForMainWindow(dialog, &window)) {
      return;
    }
    Sleep(300);
    before = MessageArea(dialog);
    WT_REQUIRE(ChooseFromFileMenu(dialog, ID_ADD_PROFILE));
    HWND add = WaitForDialog("Add Profile");
    WT_REQUIRE(add != nullptr);
    Sleep(500);
    WT_REQUIRE(TypeInto(add, "Cid", {"Return"}));
    HWND create = BoxOver(window);  // the file is new: create it?
    WT_REQUIRE(create != nullptr);
    WT_REQUIRE(TypeInto(create, "", {"Return"}));
    WT_REQUIRE(wt::WaitUntil([&] { return !IsWindow(create) && !IsWindow(add); }, 5000));
    wt::WaitUntil([&] { return (after = MessageArea(dialog)) == Text(IDS_REST_RECORD_ON_A_PANEL); },
                  3000);
    selected = dialog.m_gameTree.GetItemText(dialog.m_gameTree.GetSelectedItem());
    ShootWindow("editor-player-added", window);
    WT_REQUIRE(ChooseFromFileMenu(dialog, ID_EXIT));
    HWND box = BoxOver(window);
    WT_REQUIRE(box != nullptr);
    WT_REQUIRE(ClickOn(GetDlgItem(box, IDNO)));
    ended = wt::WaitUntil([&] { return !IsWindow(window); }, 5000);
  };
  RunDriven([&] { dialog.DoModal(); },
            [&] {
              drive();
              if (window != nullptr && IsWindow(window)) {
                PostMessageA(window, WM_CANCELMODE, 0, 0);
                PostMessageA(window, WM_COMMAND, ID_EXIT, 0);
              }
            },
            "");
  WT_CHECK_EQ(before, Text(IDS_REST_ADD_PLAYER));
  WT_CHECK_EQ(selected, std::string("Cid"));
  WT_CHECK_EQ(after, Text(IDS_REST_RECORD_ON_A_PANEL));
  WT_CHECK(ended);
}

}  // namespace
