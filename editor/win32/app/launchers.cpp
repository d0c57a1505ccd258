#include "editor/win32/app/launchers.h"

#include <windows.h>
#include <shlwapi.h>

#include <string>

#include "common/win32/own_folder.h"
#include "common/win32/start_program.h"
#include "common/win32/utf8_text.h"
#include "editor/skin/launch_command.h"
#include "editor/win32/app/settings.h"

namespace {

// What the user chose for opening a page: `what` of the ".html" kind's "open" verb; empty when
// none is registered.
std::string PageAssociation(ASSOCSTR what) {
  wchar_t text[2048];
  DWORD size = ARRAYSIZE(text);
  if (AssocQueryStringW(ASSOCF_NOTRUNCATE, what, L".html", L"open", text, &size) != S_OK) {
    return "";
  }
  return WideToUtf8(text);
}

bool Started(StartOutcome outcome) {
  return outcome == StartOutcome::kStarted || outcome == StartOutcome::kStartedByShell;
}

std::wstring SystemFolder() {
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  return length > 0 && length < MAX_PATH ? std::wstring(folder, length) : std::wstring();
}

// The applet by the full name of control.exe in the system folder; false when it did not start.
bool StartApplet(const char* applet) {
  const std::wstring folder = SystemFolder();
  std::wstring line = Utf8ToWide(CalibrateCommand(WideToUtf8(folder), applet));
  if (line.empty()) {
    return false;
  }
  const std::wstring program = folder + L"\\" + Utf8ToWide(kCalibrateProgram);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.c_str(), &startup, &process)) {
    return false;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

}  // namespace

std::wstring GuidePagePath() {
  return OwnFolderWide() + L"\\" + Utf8ToWide(kGuideFolder) + L"\\" + Utf8ToWide(kGuidePage);
}

bool OpenGuide(const char* anchor) {
  const std::wstring folder = OwnFolderWide();
  // Handing the page's file to the shell would lose the section: the browser is given the
  // address. It starts as the signed-in user (through the desktop's shell when the editor is
  // elevated), by its full name.
  const std::string registered = PageAssociation(ASSOCSTR_COMMAND);
  if (!registered.empty()) {
    // A command whose program is no full path is not handed to the shell either: the shell would
    // look for it in the current folder and along "Path" just the same.
    BrowserStart browser;
    return BrowserFromCommand(registered, GuideAddress(WideToUtf8(folder), anchor), browser) &&
           Started(StartUserProgram(Utf8ToWide(browser.program), Utf8ToWide(browser.arguments)));
  }
  // An app the shell starts its own way, with no command line: it opens the page at its top.
  // With neither, nothing is tried: the shell of an elevated editor would not say that nothing
  // opened.
  return !PageAssociation(ASSOCSTR_DELEGATEEXECUTE).empty() &&
         Started(OpenUserDocument(GuidePagePath()));
}

void StartCalibration() {
  if (!StartApplet(kCalibrateApplet)) {
    StartApplet(kCalibrateFallbackApplet);
  }
}

void OpenWebPage() {
  char configured[kLaunchBufferBytes];
  ReadSettingString(kValueWebPage, configured, sizeof configured);
  // As the guide's browser: the signed-in user's, never an elevated editor's own rights.
  OpenUserDocument(Utf8ToWide(ChooseWebAddress(configured)));
}
