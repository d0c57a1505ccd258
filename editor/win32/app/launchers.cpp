#include "editor/win32/app/launchers.h"

#include <windows.h>
#include <shellapi.h>
#include <shlwapi.h>

#include <string>

#include "common/win32/own_folder.h"
#include "editor/skin/launch_command.h"
#include "editor/win32/app/settings.h"

namespace {

std::string Utf8(const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) {
    return "";
  }
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), size, nullptr, nullptr);
  out.resize(static_cast<std::size_t>(size - 1));
  return out;
}

std::wstring WidenUtf8(const std::string& text) {
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
  if (size <= 1) {
    return L"";
  }
  std::wstring out(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, out.data(), size);
  out.resize(static_cast<std::size_t>(size - 1));
  return out;
}

// The browser's command for opening a page, as the user chose it; empty when none is registered
// as a command line (an app that is started another way).
std::string RegisteredPageCommand() {
  wchar_t command[2048];
  DWORD size = ARRAYSIZE(command);
  if (AssocQueryStringW(ASSOCF_NOTRUNCATE, ASSOCSTR_COMMAND, L".html", L"open", command, &size) !=
      S_OK) {
    return "";
  }
  return Utf8(command);
}

}  // namespace

void OpenGuide(const char* anchor) {
  const std::wstring folder = OwnFolderWide();
  // Handing the page's file to the shell would lose the section: the browser is given the address.
  const std::string registered = RegisteredPageCommand();
  if (!registered.empty()) {
    std::wstring line = WidenUtf8(FillOpenCommand(registered, GuideAddress(Utf8(folder), anchor)));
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
      folder + L"\\" + WidenUtf8(kGuideFolder) + L"\\" + WidenUtf8(kGuidePage);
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
