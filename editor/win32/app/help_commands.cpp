// The Help menu's commands and calibration.
#include <string>

#include "common/win32/own_folder.h"
#include "editor/skin/launch_command.h"
#include "editor/win32/app/about_dialog.h"
#include "editor/win32/app/launchers.h"
#include "editor/win32/app/main_dialog.h"
#include "editor/win32/res/resource.h"

namespace {

// No browser started: the user is told where the page is, to open it by hand.
void SayWhereTheGuideIs(HWND owner, Win32EditorPlatform& platform) {
  std::string text = platform.LoadText(IDS_NO_BROWSER);
  const std::size_t at = text.find("%s");
  const std::string page =
      OwnFolderAnsi() + "\\" + std::string(kGuideFolder) + "\\" + std::string(kGuidePage);
  if (at != std::string::npos) {
    text.replace(at, 2, page);
  }
  // ShownText puts the folder back whole where the code page has no letters for it.
  MessageBoxW(owner, ShownText(text).c_str(),
              WidenAnsi(platform.LoadText(IDS_SETTINGS_CAPTION)).c_str(),
              MB_OK | MB_ICONINFORMATION);
}

}  // namespace

bool CMainDialog::OnHelpCommand(UINT id) {
  switch (id) {
    case ID_ABOUT: {
      CAboutSplashDialog about(nullptr);
      about.DoModal();
      return true;
    }
    case ID_HELP_CONTENTS:
    case ID_ABOUT_CONTROLLER:
      if (!OpenGuide(id == ID_HELP_CONTENTS ? kContentsAnchor : kAboutControllerAnchor)) {
        SayWhereTheGuideIs(m_hWnd, m_platform);
      }
      return true;
    case ID_CALIBRATE:
      OnCalibrate();
      return true;
    default:
      return false;
  }
}
