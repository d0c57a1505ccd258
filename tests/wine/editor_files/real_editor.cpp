/*
 * Prepares and clicks the installed editor from another process: one function has regedit load the
 * sample's settings and waits for it, the other works out where a control is on the screen and has
 * xdotool click there.
 */
#include "tests/wine/editor_files/real_editor.h"

#include <string>

#include "tests/wine/support/wine_test.h"

bool ImportSettings() {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::string command = "regedit.exe /S \"" + wt::InstallPath("settings.reg") + "\"";
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return false;
  }
  WaitForSingleObject(process.hProcess, 20000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

bool ClickControl(HWND editor, int id, int fromBottom) {
  HWND control = GetDlgItem(editor, id);
  if (control == nullptr) {
    return false;
  }
  RECT r;
  GetWindowRect(control, &r);
  const long x = (r.left + r.right) / 2;
  // With a bottom edge at 400, a fromBottom of 6 clicks at 394; a negative one means the middle.
  const long y = fromBottom < 0 ? (r.top + r.bottom) / 2 : r.bottom - fromBottom;
  return wt::Xdotool({"mousemove", std::to_string(x), std::to_string(y), "click", "1"});
}
