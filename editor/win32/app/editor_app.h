// The editor's application object: one editor per desktop, the agent started when missing, and
// one modal run of the main window.
#pragma once

#include <windows.h>

class CEditorApp {
 public:
  // Always FALSE: the program ends when it returns.
  BOOL InitInstance();
  // TRUE when this process is to go on; FALSE when another editor runs (it is brought forward)
  // or the main window class cannot be registered.
  BOOL CheckSingleInstance();
};

// The class that the main dialog template names and other programs find the editor by.
bool RegisterMainWindowClass(HINSTANCE instance);
