#include "editor/win32/app/editor_app.h"

#include <commctrl.h>

#include <memory>

#include "common/install_limits.h"
#include "common/names.h"
#include "common/program_folder.h"
#include "common/win32/own_folder.h"
#include "common/win32/start_program.h"
#include "editor/win32/app/desktop_user.h"
#include "editor/win32/app/main_dialog.h"
#include "editor/win32/res/resource.h"

bool RegisterMainWindowClass(HINSTANCE instance) {
  WNDCLASSA windowClass{};
  windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  windowClass.lpfnWndProc = DefDlgProcA;
  windowClass.cbClsExtra = 0;
  windowClass.cbWndExtra = DLGWINDOWEXTRA;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_APPLICATION_ICON));
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
  windowClass.lpszMenuName = nullptr;
  windowClass.lpszClassName = kEditorWindowClass;
  return RegisterClassA(&windowClass) != 0;
}

BOOL CEditorApp::CheckSingleInstance() {
  // The agent first, so that even an editor about to hand over starts a missing agent.
  // It is the one beside the editor, and runs with the user's ordinary rights even when an
  // administrator started the editor.
  if (FindWindowA(kAgentWindowClass, nullptr) == nullptr) {
    const std::string agent = ProgramInFolder(OwnFolderAnsi(), kAgentExe, kSystemPathChars);
    if (!agent.empty()) {
      StartUserProgram(SystemPath(agent));
    }
  }

  if (HWND running = FindWindowA(kEditorWindowClass, nullptr)) {
    SetForegroundWindow(running);
    if (IsIconic(running)) {
      ShowWindow(running, SW_SHOW);
      // Enter down and up again: a lone key-down would leave the system believing it is held.
      keybd_event(VK_RETURN, 28, 0, 0);
      keybd_event(VK_RETURN, 28, KEYEVENTF_KEYUP, 0);
    } else {
      ShowWindow(running, SW_SHOW);
    }
    return FALSE;
  }
  return RegisterMainWindowClass(GetModuleHandleA(nullptr)) ? TRUE : FALSE;
}

BOOL CEditorApp::InitInstance() {
  // The platform's look for dialogs and controls, and the tree and list classes of the template.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);

  // Before anything is started, read or saved: under another account than the desktop's, it
  // would change that account's buttons, not those of the user in front.
  if (!RunsAsDesktopUser()) {
    return FALSE;
  }

  if (!CheckSingleInstance()) {
    return FALSE;
  }

  auto dialog = std::make_unique<CMainDialog>(nullptr);
  CWnd::SetMainWindow(dialog.get());
  dialog->DoModal();
  CWnd::SetMainWindow(nullptr);
  return FALSE;
}
