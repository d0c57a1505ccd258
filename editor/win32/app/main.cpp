/*
 * Runs the whole editor inside InitInstance, then exits with code 0.
 */
#include <windows.h>

#include "editor/win32/app/editor_app.h"

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int /*show*/) {
  CEditorApp app;
  app.InitInstance();
  return 0;
}
