#include <windows.h>

#include "common/win32/system_libraries.h"
#include "common/win32/settings_key_repair.h"
#include "editor/win32/app/editor_app.h"

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int /*show*/) {
  // Before anything loads a library.
  RestrictLibrarySearch();
  RepairSettingsKeyAtStart();
  CEditorApp app;
  app.InitInstance();
  return 0;
}
