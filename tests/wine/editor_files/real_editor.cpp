/*
 * Drives the editor through the screen: window rectangles become xdotool positions, so a click
 * goes to whatever window lies on top at that point.
 */
#include "tests/wine/editor_files/real_editor.h"

#include <string>

namespace {

bool ClickScreen(long x, long y, const char* button) {
  return wt::Xdotool({"mousemove", std::to_string(x), std::to_string(y), "click", button});
}

}  // namespace

#include "common/names.h"

bool ImportSettings() {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::string command = "regedit.exe /S \"" + wt::InstallPath("settings.reg") + "\"";
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return false;
  }
  // Waits for regedit to end, so that an editor started next finds the settings in the registry.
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
  // With top 100 and bottom 300, the default -1 gives y = 200 and 6 gives 294; 0 would fall just
  // outside, as a RECT's bottom is exclusive.
  const long y = fromBottom < 0 ? (r.top + r.bottom) / 2 : r.bottom - fromBottom;
  return ClickScreen(x, y, "1");
}

bool ClickWindow(HWND window, const char* button) {
  RECT r{};
  GetWindowRect(window, &r);
  return ClickScreen((r.left + r.right) / 2, (r.top + r.bottom) / 2, button);
}

HWND StartEditor(wt::Process* process) {
  *process = wt::Process::Start(kEditorExe);
  HWND editor = wt::WaitForWindow(kEditorWindowClass, 20000);
  if (editor != nullptr) {
    // The flags make the zero size and the null window ignored, so only the position changes.
    SetWindowPos(editor, nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  return editor;
}

void RecordKey(HWND editor, int panel, const char* key) {
  WT_CHECK(ClickControl(editor, panel));
  // Nothing signals that the recording has started, hence a fixed wait before the key.
  Sleep(400);
  WT_CHECK(wt::Xdotool({"key", key}));
  Sleep(250);
  WT_CHECK(wt::Xdotool({"key", "Pause"}));
  Sleep(3000);
}
