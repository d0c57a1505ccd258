#include "editor/win32/app/launchers.h"

#include <windows.h>
#include <shellapi.h>

#include "editor/skin/launch_command.h"
#include "editor/win32/app/settings.h"

void StartHelpViewer(const char* installDir, const char* helpFile) {
  char command[kLaunchBufferBytes];
  if (BuildHelpCommand(installDir, helpFile, command)) {
    WinExec(command, SW_SHOWNORMAL);
  }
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
