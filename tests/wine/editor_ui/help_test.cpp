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

}  // namespace
