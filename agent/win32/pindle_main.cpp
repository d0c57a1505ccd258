// pindle.exe: one hidden dialog window with a tray icon; every decision is the agent core's.
#include <windows.h>

#include "agent/agent_texts.h"
#include "agent/agent_window.h"
#include "agent/win32/resource_ids.h"
#include "agent/win32/win32_agent_platform.h"
#include "common/messages.h"
#include "common/names.h"
#include "common/win32/settings_key_repair.h"
#include "common/win32/stop_signal_event.h"
#include "common/win32/system_libraries.h"

namespace {

// One agent window per process; the dialog and timer routines reach it through these.
Win32AgentPlatform* g_platform = nullptr;
AgentWindow* g_window = nullptr;
UINT g_taskbarCreated = 0;

void CALLBACK AgentTimerRoutine(HWND, UINT, UINT_PTR, DWORD) {
  if (g_window != nullptr) {
    g_window->OnTimer();
  }
}

// The system drops messages above WM_USER that a program of a lower integrity level sends to
// one of a higher level. Either program may be started as administrator by hand, so the editor's
// messages, the shell's tray callbacks and its restart notice are let through whatever the levels.
void AllowMessagesFromLowerLevels(HWND window) {
  for (const UINT message : {WM_AGENT_RELOAD, WM_AGENT_ENABLE, WM_AGENT_TRAY, g_taskbarCreated}) {
    if (message != 0) {
      ChangeWindowMessageFilterEx(window, message, MSGFLT_ALLOW, nullptr);
    }
  }
}

INT_PTR CALLBACK AgentDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (g_window == nullptr) {
    return 0;
  }
  if (message == WM_INITDIALOG) {
    g_platform->SetWindow(window);
    AllowMessagesFromLowerLevels(window);
  }
  if (g_taskbarCreated != 0 && message == g_taskbarCreated) {
    g_window->OnTaskbarCreated();
  } else {
    g_window->OnMessage(message, wParam, lParam);
  }
  return 0;
}

bool RegisterAgentClass(HINSTANCE instance) {
  WNDCLASSEXA agentClass{};
  agentClass.cbSize = sizeof agentClass;
  agentClass.style = CS_SAVEBITS | CS_BYTEALIGNWINDOW;
  agentClass.lpfnWndProc = DefDlgProcA;
  agentClass.cbClsExtra = 0;
  agentClass.cbWndExtra = DLGWINDOWEXTRA;
  agentClass.hInstance = instance;
  agentClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_AGENT));
  agentClass.hIconSm = agentClass.hIcon;
  agentClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  // A system colour index + 1 stands for that colour's brush.
  agentClass.hbrBackground =
      reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);  // NOLINT(performance-no-int-to-ptr)
  agentClass.lpszClassName = kAgentWindowClass;
  static_assert((CS_SAVEBITS | CS_BYTEALIGNWINDOW) == 0x2800);
  return RegisterClassExA(&agentClass) != 0;
}

// Registers the class, creates the hidden window and runs the message loop; the exit code.
int RunAgentWindow(HINSTANCE instance) {
  if (!RegisterAgentClass(instance)) {
    return 0;
  }
  HWND window =
      CreateDialogParamA(instance, MAKEINTRESOURCEA(IDD_AGENT), nullptr, AgentDialogProc, 0);
  if (window == nullptr) {
    return 0;
  }
  ShowWindow(window, SW_HIDE);
  UpdateWindow(window);
  // The installer's stop ends the agent as its exit question's Yes does.
  StopSignalWatch stopSignal;
  stopSignal.Start(window);

  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    if (!IsDialogMessageA(window, &message)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
  return static_cast<int>(message.wParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  RestrictLibrarySearch();
  if (FindWindowA(kAgentWindowClass, nullptr) != nullptr) {
    return 0;  // one agent at a time
  }
  RepairSettingsKeyAtStart();

  Win32AgentPlatform platform(instance, AgentTimerRoutine);
  // A user's first start copies the installation's index and profiles into the user's folder.
  platform.UserFolder();
  AgentWindow agent(platform, ReadLanguage(platform));
  g_taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
  g_platform = &platform;
  g_window = &agent;
  const int exitCode = RunAgentWindow(instance);
  g_window = nullptr;
  g_platform = nullptr;
  return exitCode;
}
