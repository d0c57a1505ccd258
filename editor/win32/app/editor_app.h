// The editor's application object: one editor per desktop, the agent started when missing, and
// one modal run of the main window.
#pragma once

#include <windows.h>

#include <string>
#include <thread>

#include "editor/win32/controls/controller_preload.h"

class CEditorApp {
 public:
  // Always FALSE: the program ends when it returns.
  BOOL InitInstance();
  // TRUE when this process is to go on; FALSE when another editor runs (it is brought forward)
  // or the main window class cannot be registered.
  BOOL CheckSingleInstance();

 private:
  // The agent beside the editor, as a system path, when no agent runs; else empty.
  static std::wstring MissingAgent();

  // Starts the missing agent, once: on a thread of its own (joined before InitInstance returns),
  // or before returning.
  void StartAgent(bool onThread);

  ControllerPreload m_controllers;  // listed while the window is made; joined before the end
  std::wstring m_missingAgent;      // found by CheckSingleInstance; empty once started
  std::thread m_agentStart;
};

// The class that the main dialog template names and other programs find the editor by.
bool RegisterMainWindowClass(HINSTANCE instance);
