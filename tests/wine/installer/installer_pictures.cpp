// Pictures of the installer's pages and of the uninstaller's page, clicked through as a user
// would, for the user's guide: tests/wine/installer/make_screenshots.sh runs this and crops them
// into docs/install-*.png and docs/uninstall-*.png.
#include <windows.h>

#include <string>

#include "common/names.h"
#include "driverhost/win32/host_window.h"
#include "tests/wine/installer/installed_system.h"
#include "tests/wine/support/editor_steps.h"
#include "tests/wine/support/wine_test.h"

using namespace installed;

namespace {

// The NSIS window with this caption, once its page has been drawn.
HWND WaitForPage(const char* caption) {
  HWND window = nullptr;
  wt::WaitUntil([&] { return (window = FindWindowA("#32770", caption)) != nullptr; }, 20000);
  Sleep(700);
  return window;
}

// The wizard's Next, Install, Uninstall and Finish button (the dialog's OK).
void Next(HWND wizard) {
  PostMessageA(wizard, WM_COMMAND, IDOK, 0);
}

}  // namespace

WT_TEST(InstallerPages) {
  RemoveLeftovers();
  WT_REQUIRE(StartDetached(Quoted(wt::InstallPath("setup.exe"))));
  HWND language = WaitForPage("Installer Language");
  WT_REQUIRE(language != nullptr);
  WT_CHECK(ShootWindow("install-language", language));
  Next(language);

  HWND wizard = WaitForPage("Brannoc 2 Setup");
  WT_REQUIRE(wizard != nullptr);
  WT_CHECK(ShootWindow("install-welcome", wizard));
  Next(wizard);
  Sleep(700);
  WT_CHECK(ShootWindow("install-folder", wizard));
  Next(wizard);
  // The installation ends by starting the driver host and the agent; the finish page follows.
  WT_REQUIRE(wt::WaitForWindow(kAgentWindowClass, 30000) != nullptr);
  Sleep(1500);
  WT_CHECK(ShootWindow("install-finish", wizard));
  Next(wizard);
  WT_CHECK(wt::WaitUntil([] { return FindWindowA("#32770", "Brannoc 2 Setup") == nullptr; }, 5000));
  // "Start the editor" is ticked: the editor comes up, and is closed again so that it does not
  // cover the uninstaller.
  WT_CHECK(wt::WaitForWindow(kEditorWindowClass, 15000) != nullptr);
  Sleep(1000);
  PostMessageA(FindWindowA(kEditorWindowClass, nullptr), WM_CLOSE, 0, 0);
  WT_CHECK(wt::WaitUntil([] { return FindWindowA(kEditorWindowClass, nullptr) == nullptr; }, 10000));

  WT_REQUIRE(StartDetached(Quoted(InstallPath("uninstall.exe"))));
  HWND uninstaller = WaitForPage("Brannoc 2 Uninstall");
  WT_REQUIRE(uninstaller != nullptr);
  WT_CHECK(ShootWindow("uninstall-profiles", uninstaller));
  Next(uninstaller);
  WT_CHECK(wt::WaitUntil([] { return !Exists(InstallPath(kEditorExe)); }, 20000));
  Sleep(1000);
  WT_CHECK(ShootWindow("uninstall-done", uninstaller));
  Next(uninstaller);
}
