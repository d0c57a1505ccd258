// The editor's application object: one editor per desktop, the agent started when missing, and
// one modal run of the main window.
#pragma once

#include <windows.h>

#include <string>
#include <thread>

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

  std::wstring m_missingAgent;  // what CheckSingleInstance found to start
  std::thread m_agentStart;     // joined before InitInstance returns
};

// The class that the main dialog template names and other programs find the editor by.
bool RegisterMainWindowClass(HINSTANCE instance);
