// A newcomer's first steps in the installed kelmar.exe of a new installation, typed as the guide
// says: File, Add, Game "Doom"; File, Add, Profile "Ann" (no ".vpr") and Yes to creating it;
// Ctrl+S. The game's folder, the player's file and the saved index are what those steps make.
#include <windows.h>

#include <string>

#include "tests/wine/support/editor_steps.h"
#include "tests/wine/support/fake_driver.h"
#include "tests/wine/support/wine_test.h"

namespace {

const char kEditorClass[] = "Zolvan_Game_Profile";
constexpr int kFileButton = 301;
constexpr DWORD kSettleMs = 500;

// The popup menu open now, or null.
HWND OpenMenu() {
  for (HWND w = FindWindowA("#32768", nullptr); w != nullptr;
       w = FindWindowExA(nullptr, w, "#32768", nullptr)) {
    if (IsWindowVisible(w)) {
      return w;
    }
  }
  return nullptr;
}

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

// File, Add, then the item whose key is `item`.
bool FileAdd(HWND editor, const char* item) {
  RECT r;
  GetWindowRect(GetDlgItem(editor, kFileButton), &r);
  if (!wt::Xdotool({"mousemove", std::to_string((r.left + r.right) / 2),
                    std::to_string((r.top + r.bottom) / 2), "click", "1"}) ||
      !wt::WaitUntil([] { return OpenMenu() != nullptr; }, 3000)) {
    return false;
  }
  const bool add = wt::Xdotool({"key", "a"});
  Sleep(300);
  return add && wt::Xdotool({"key", item});
}

bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

WT_TEST(NewcomerAddsAGameAndAPlayerAndSaves) {
  WT_REQUIRE(wt::WriteWholeFile(wt::InstallPath("ProfileIndex.dat"),
                                "[Games]\r\nRootTitle=Games\r\nNumber=0\r\n"));
  FakeDriver driver;
  WT_REQUIRE(driver.Start());
  wt::Process process = wt::Process::Start("kelmar.exe");
  WT_REQUIRE(process.started());
  HWND editor = wt::WaitForWindow(kEditorClass, 20000);
  WT_REQUIRE(editor != nullptr);
  Sleep(kSettleMs);

  WT_CHECK(FileAdd(editor, "g"));
  HWND addGame = WaitForTitled("Add Game");
  WT_REQUIRE(addGame != nullptr);
  WT_CHECK(wt::Xdotool({"type", "Doom"}));
  WT_CHECK(wt::Xdotool({"key", "Return"}));
  WT_CHECK(wt::WaitUntil([&] { return !IsWindow(addGame); }, 5000));
  WT_CHECK(wt::WaitUntil([] { return Exists(wt::UserPath("profile\\Doom")); }, 5000));

  WT_CHECK(FileAdd(editor, "p"));
  HWND addProfile = WaitForTitled("Add Profile");
  WT_REQUIRE(addProfile != nullptr);
  Sleep(kSettleMs);
  WT_CHECK(wt::Xdotool({"type", "Ann"}));
  WT_CHECK(wt::Xdotool({"key", "Return"}));
  Sleep(kSettleMs);
  WT_CHECK(wt::Xdotool({"key", "Return"}));  // Yes: create the file
  const std::string ann = wt::UserPath("profile\\Doom\\Ann.vpr");
  WT_CHECK(
      wt::WaitUntil([&] { return wt::ReadWholeFile(ann).value_or("").size() == 4888; }, 10000));
  WT_CHECK_EQ(std::string(wt::ReadWholeFile(ann).value_or("").c_str()), std::string("Ann"));
  WT_CHECK(!Exists(wt::UserPath("profile\\Doom\\Ann")));
  WT_CHECK(ShootWindow("first-player", editor));

  WT_CHECK(wt::Xdotool({"key", "ctrl+s"}));
  WT_CHECK(wt::WaitUntil(
      [] {
        const std::string index = wt::ReadWholeFile(wt::UserPath("ProfileIndex.dat")).value_or("");
        return index.find("0=Doom") != std::string::npos &&
               index.find("[Doom]") != std::string::npos &&
               index.find("0=Ann") != std::string::npos;
      },
      5000));
  Sleep(kSettleMs);
  WT_CHECK(ShootWindow("first-save", editor));

  PostMessageA(editor, WM_CLOSE, 0, 0);
  DWORD exitCode = 1;
  WT_CHECK(process.Wait(10000, &exitCode));
}

}  // namespace
