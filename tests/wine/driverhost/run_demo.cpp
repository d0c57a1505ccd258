// What tools/run.sh shows under Wine (not a test): the installation with the driver host (its
// controller window shown) and the agent running, notepad in front, and a button map whose button
// 1 types "Hello"; button 1 is pressed for one agent poll and the screen is saved as "run.png".
#include <windows.h>

#include <cstdio>
#include <string>

#include "driverhost/win32/host_window.h"
#include "tests/wine/driverhost/host_link.h"

using namespace hostlink;

WT_TEST(RunHostAndAgent) {
  WT_REQUIRE(PublishHello());
  Notepad notepad = StartNotepad();
  WT_REQUIRE(notepad.window != nullptr);
  MoveWindow(notepad.window, 20, 260, 600, 360, TRUE);

  wt::Process host = StartHost("--control --window");
  WT_REQUIRE(host.started());
  HWND controller = wt::WaitForWindow(kHostWindowClass, 5000);
  if (controller != nullptr) {
    SetWindowPos(controller, nullptr, 640, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  wt::Process agent = StartAgent(1000);
  WT_REQUIRE(agent.started());
  BringToFront(notepad);
  TakeKeys();
  SetController(0x1);
  wt::WaitUntil([] { return !TakeKeys().empty(); }, 2000, 2);
  SetController(0);
  Sleep(500);

  const std::string text = NotepadText(notepad);
  std::printf("run: button 1 of the controller typed \"%s\" into notepad\n", text.c_str());
  WT_CHECK(wt::TakeScreenshot("run"));
  WT_CHECK(text.rfind("Hello", 0) == 0);
  CloseHost(host, 5000);
  EndNotepad(notepad);
}
