// Help, Contents (F1) and Help, About Game Controller of the installed kelmar.exe open the guide
// page in the browser registered for ".html", each at its section. The stand-in browser is the stub
// program installed as "browser.exe": it logs the command line it was started with.
#include <windows.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/wine/support/fake_driver.h"
#include "tests/wine/support/wine_test.h"

namespace {

const char kEditorClass[] = "Zolvan_Game_Profile";
const char kPageClass[] = "BrannocTest.GuidePage";

std::optional<std::string> DefaultValue(const char* key) {
  char value[512] = {};
  DWORD size = sizeof value;
  if (RegGetValueA(HKEY_CLASSES_ROOT, key, nullptr, RRF_RT_REG_SZ, nullptr, value, &size) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  return std::string(value);
}

bool SetDefaultValue(const char* key, const std::string& value) {
  return RegSetKeyValueA(HKEY_CLASSES_ROOT, key, nullptr, REG_SZ, value.c_str(),
                         static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
}

// browser.exe opens ".html" pages while this lives; the association before it comes back after.
struct StandInBrowser {
  StandInBrowser() {
    before = DefaultValue(".html");
    DeleteFileA(wt::InstallPath("browser.log").c_str());
    const std::string command = "\"" + wt::InstallPath("browser.exe") + "\" \"%1\"";
    registered =
        SetDefaultValue(".html", kPageClass) &&
        SetDefaultValue((std::string(kPageClass) + "\\shell\\open\\command").c_str(), command);
  }
  ~StandInBrowser() {
    if (before.has_value()) {
      SetDefaultValue(".html", *before);
    } else {
      RegDeleteTreeA(HKEY_CLASSES_ROOT, ".html");
    }
    RegDeleteTreeA(HKEY_CLASSES_ROOT, kPageClass);
  }
  // The command lines the browser was started with, oldest first.
  static std::vector<std::string> Opened() {
    std::vector<std::string> lines;
    std::ifstream log(wt::InstallPath("browser.log"));
    for (std::string line; std::getline(log, line);) {
      if (!line.empty() && line.back() == '\r') {
        line.pop_back();
      }
      if (line.rfind("start ", 0) == 0) {
        lines.push_back(line.substr(6));
      }
    }
    return lines;
  }

  std::optional<std::string> before;
  bool registered = false;
};

// ".html" names a kind with no program to open it while this lives: no browser is registered,
// or one whose command names its program without a path (`command`), which is not started.
struct NoBrowser {
  explicit NoBrowser(const char* command) {
    before = DefaultValue(".html");
    DeleteFileA(wt::InstallPath("browser.log").c_str());
    RegDeleteTreeA(HKEY_CLASSES_ROOT, kNoBrowserClass);
    registered = SetDefaultValue(".html", kNoBrowserClass) &&
                 SetDefaultValue(kNoBrowserClass, "Page with no program") &&
                 (command == nullptr ||
                  SetDefaultValue((std::string(kNoBrowserClass) + "\\shell\\open\\command").c_str(),
                                  command));
  }
  ~NoBrowser() {
    if (before.has_value()) {
      SetDefaultValue(".html", *before);
    } else {
      RegDeleteTreeA(HKEY_CLASSES_ROOT, ".html");
    }
    RegDeleteTreeA(HKEY_CLASSES_ROOT, kNoBrowserClass);
  }
  static constexpr char kNoBrowserClass[] = "BrannocTest.NoBrowser";
  std::optional<std::string> before;
  bool registered = false;
};

// The text of a message box (its static text, control 0xFFFF).
std::string BoxText(HWND box) {
  wchar_t text[1024] = {};
  GetDlgItemTextW(box, 0xFFFF, text, 1024);
  char utf8[2048] = {};
  WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8 - 1, nullptr, nullptr);
  return utf8;
}

// The installed page's address at a section (the test's folder holds no blank or other character
// an address encodes, but a blank).
std::string PageAddress(const std::string& anchor) {
  std::string address = "file:///";
  for (const char c : wt::InstallDir() + "\\guide\\user-guide.html") {
    address += c == '\\' ? std::string("/") : c == ' ' ? std::string("%20") : std::string(1, c);
  }
  return address + "#" + anchor;
}

WT_TEST(HelpCommandsOpenTheGuideAtTheirSections) {
  StandInBrowser browser;
  WT_REQUIRE(browser.registered);
  FakeDriver driver;  // no warning at start-up
  WT_REQUIRE(driver.Start());
  wt::Process editor = wt::Process::Start("kelmar.exe");
  WT_REQUIRE(editor.started());
  HWND window = wt::WaitForWindow(kEditorClass, 20000);
  WT_REQUIRE(window != nullptr);
  WT_REQUIRE(wt::WaitUntil([&] { return GetForegroundWindow() == window; }, 5000));

  struct Step {
    const char* label;
    bool (*typeKeys)();
    std::string anchor;
  };
  const Step steps[] = {
      {"F1",
       [] {
         return wt::Xdotool({"key", "F1"});
       },
       "recording-keys-on-a-button"},
      // Alt+H opens the Help menu; "A" is About Game Controller's key there.
      {"Help, About Game Controller",
       [] {
         const bool menu = wt::Xdotool({"key", "alt+h"});
         Sleep(500);
         return menu && wt::Xdotool({"key", "a"});
       },
       "calibration"},
  };
  std::size_t opened = 0;
  for (const Step& step : steps) {
    wt::Case c(step.label);
    WT_CHECK(step.typeKeys());
    WT_CHECK(wt::WaitUntil([&] { return StandInBrowser::Opened().size() > opened; }, 10000));
    const std::vector<std::string> lines = StandInBrowser::Opened();
    WT_REQUIRE(lines.size() == opened + 1);
    const std::string& line = lines.back();
    WT_CHECK(line.find("\"" + PageAddress(step.anchor) + "\"") != std::string::npos);
    ++opened;
  }
  // No message box came with them: the window in front is the editor itself.
  WT_CHECK(GetLastActivePopup(window) == window);

  PostMessageA(window, WM_CLOSE, 0, 0);
  DWORD exitCode = 1;
  WT_CHECK(editor.Wait(10000, &exitCode));
}

WT_TEST(HelpWithNoBrowserSaysWhereTheGuideIs) {
  FakeDriver driver;
  WT_REQUIRE(driver.Start());
  wt::Process editor = wt::Process::Start("kelmar.exe");
  WT_REQUIRE(editor.started());
  HWND window = wt::WaitForWindow(kEditorClass, 20000);
  WT_REQUIRE(window != nullptr);
  WT_REQUIRE(wt::WaitUntil([&] { return GetForegroundWindow() == window; }, 5000));

  const struct {
    const char* label;
    const char* key;
    const char* command;
  } steps[] = {
      {"F1, nothing registered", "F1", nullptr},
      {"Help, About Game Controller, nothing registered", "alt+h", nullptr},
      // The stand-in browser lies in the editor's current folder (the installation's), where a
      // search for the bare name would find it.
      {"F1, a command without the program's path", "F1", "browser.exe \"%1\""},
  };
  for (const auto& step : steps) {
    wt::Case c(step.label);
    NoBrowser none(step.command);
    WT_CHECK(none.registered);
    WT_CHECK(wt::Xdotool({"key", step.key}));
    if (std::string(step.key) == "alt+h") {
      Sleep(500);
      WT_CHECK(wt::Xdotool({"key", "a"}));
    }
    HWND box = nullptr;
    WT_CHECK(wt::WaitUntil(
        [&] {
          box = GetLastActivePopup(window);
          return box != window && box != nullptr;
        },
        10000));
    if (box == nullptr || box == window) {
      continue;
    }
    // The page's full file name, whole, on a line of its own.
    const std::string text = BoxText(box);
    WT_CHECK(text.find("\n" + wt::InstallDir() + "\\guide\\user-guide.html") != std::string::npos);
    WT_CHECK(text.find("user's guide") != std::string::npos);
    if (step.command == nullptr && std::string(step.key) == "F1") {
      WT_CHECK(wt::TakeScreenshot("help-no-browser"));
    }
    WT_CHECK(wt::Xdotool({"key", "Return"}));
    WT_CHECK(wt::WaitUntil([&] { return GetLastActivePopup(window) == window; }, 5000));
    Sleep(300);
    WT_CHECK(StandInBrowser::Opened().empty());
  }

  PostMessageA(window, WM_CLOSE, 0, 0);
  DWORD exitCode = 1;
  WT_CHECK(editor.Wait(10000, &exitCode));
}

}  // namespace
