// The Help menu's commands and calibration.
#include "editor/skin/launch_command.h"
#include "editor/win32/app/about_dialog.h"
#include "editor/win32/app/launchers.h"
#include "editor/win32/app/main_dialog.h"
#include "editor/win32/res/resource.h"

// True only for the four ids handled here; false lets OnCommand go on to its own switch. The About
// box is modal, so its command returns only once the box is closed.
bool CMainDialog::OnHelpCommand(UINT id) {
  switch (id) {
    case ID_ABOUT: {
      CAboutSplashDialog about(nullptr);
      about.DoModal();
      return true;
    }
    case ID_HELP_CONTENTS:
      OpenGuide(kContentsAnchor);
      return true;
    case ID_ABOUT_CONTROLLER:
      OpenGuide(kAboutControllerAnchor);
      return true;
    case ID_CALIBRATE:
      OnCalibrate();
      return true;
    default:
      return false;
  }
}
