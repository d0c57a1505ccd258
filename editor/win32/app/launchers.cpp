#include "editor/win32/app/launchers.h"

#include <windows.h>
#include <shellapi.h>
#include <shlwapi.h>

#include <string>

#include "common/win32/own_folder.h"
#include "common/win32/utf8_text.h"
#include "editor/skin/launch_command.h"
#include "editor/win32/app/settings.h"

namespace {

// The browser's command for opening a page, as the user chose it; empty when none is registered
// as a command line (an app that is started another way).
std::string RegisteredPageCommand() {
  wchar_t command[2048];
  DWORD size = ARRAYSIZE(command);
  if (AssocQueryStringW(ASSOCF_NOTRUNCATE, ASSOCSTR_COMMAND, L".html", L"open", command, &size) !=
      S_OK) {
    return "";
  }
  return WideToUtf8(command);
}

}  // namespace

void OpenGuide(const char* anchor) {
  const std::wstring folder = OwnFolderWide();
  // Handing the page's file to the shell would lose the section: the browser is given the address.
  const std::string registered = RegisteredPageCommand();
  if (!registered.empty()) {
    std::wstring line =
        Utf8ToWide(FillOpenCommand(registered, GuideAddress(WideToUtf8(folder), anchor)));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &process)) {
      CloseHandle(process.hThread);
      CloseHandle(process.hProcess);
      return;
    }
  }
  // Without a usable command the shell opens the page at its top.
  const std::wstring page =
      folder + L"\\" + Utf8ToWide(kGuideFolder) + L"\\" + Utf8ToWide(kGuidePage);
  ShellExecuteW(nullptr, L"open", page.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void StartCalibration() {
  if (WinExec(kCalibrateCommand, SW_SHOWNORMAL) < 32) {
    WinExec(kCalibrateFallbackCommand, SW_SHOWNORMAL);
  }
}

void OpenWebPage() {
  char configured[kLaunchBufferBytes];
  ReadSettingString(kValueWebPage, configured, sizeof configured);
  ShellExecuteA(nullptr, "open", ChooseWebAddress(configured), nullptr, nullptr, SW_SHOWNORMAL);
}
