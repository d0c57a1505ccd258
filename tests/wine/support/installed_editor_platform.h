// The editor's platform for a test program: the editor finds its installation where its own file
// lies, a test program lies in the build tree, so this one takes the harness's installation.
#pragma once

#include <string>

#include "editor/win32/platform/win32_editor_platform.h"
#include "tests/wine/support/wine_test.h"

class InstalledEditorPlatform : public Win32EditorPlatform {
 public:
  explicit InstalledEditorPlatform(HINSTANCE strings) : Win32EditorPlatform(strings) {}
  std::string ReadInstallPath() override { return wt::InstallDir(); }
};
