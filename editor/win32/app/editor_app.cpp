#include "editor/win32/app/editor_app.h"

#include <commctrl.h>

#include <memory>
#include <utility>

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

std::wstring CEditorApp::MissingAgent() {
  // It is the one beside the editor, and runs with the user's ordinary rights even when an
  // administrator started the editor.
  if (FindWindowA(kAgentWindowClass, nullptr) != nullptr) {
    return {};
  }
  const std::string agent = ProgramInFolder(OwnFolderAnsi(), kAgentExe, kSystemPathChars);
  std::wstring program = agent.empty() ? std::wstring() : SystemPath(agent);
  // A file that is not there would only fail to start, through the shell with a message of its own.
  if (program.empty() || GetFileAttributesW(program.c_str()) == INVALID_FILE_ATTRIBUTES) {
    return {};
  }
  return program;
}

void CEditorApp::StartAgent(bool onThread) {
  if (m_missingAgent.empty()) {
    return;  // none missing, or started already
  }
  const std::wstring program = std::exchange(m_missingAgent, std::wstring());
  if (onThread) {
    m_agentStart = std::thread([program] { StartUserProgram(program); });
  } else {
    StartUserProgram(program);
  }
}

BOOL CEditorApp::CheckSingleInstance() {
  m_missingAgent = MissingAgent();
  if (HWND running = FindWindowA(kEditorWindowClass, nullptr)) {
    StartAgent(false);  // even an editor that hands over starts a missing agent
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
  // The controllers are listed beside the window's making.
  m_controllers.Start();
  // The platform's look for dialogs and controls, and the tree and list classes of the template.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);

  // Before anything is started, read or saved: under another account than the desktop's, it
  // would change that account's buttons, not those of the user in front.
  if (!RunsAsDesktopUser()) {
    return FALSE;
  }

  if (CheckSingleInstance()) {
    auto dialog = std::make_unique<CMainDialog>(nullptr);
    dialog->m_controllerList.TakeFirstListing(&m_controllers);
    if (!m_missingAgent.empty()) {
      // Once the window is up, on a thread of its own: from an elevated editor the start asks the
      // desktop's shell in another process, which takes longer than the window's whole start.
      dialog->WhenShown([this] { StartAgent(true); });
    }
    CWnd::SetMainWindow(dialog.get());
    dialog->DoModal();
    CWnd::SetMainWindow(nullptr);
  }
  StartAgent(false);  // the window ended before it was up, or never came
  if (m_agentStart.joinable()) {
    m_agentStart.join();  // the start is handed over whole before the process ends
  }
  return FALSE;
}
