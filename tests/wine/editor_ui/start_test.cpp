// Start-up of kelmar.exe: one editor per desktop, and the agent started when its window is
// missing, also by an editor that then hands over. "pindle.exe" is the stub program, which logs
// each start and makes an agent window (pindle.class).
#include <windows.h>

#include <fstream>
#include <string>

#include "tests/wine/support/fake_driver.h"
#include "tests/wine/support/wine_test.h"

namespace {

const char kEditorClass[] = "Zolvan_Game_Profile";
const char kAgentClass[] = "Zolvan_Enable_Device";

int AgentStarts() {
  std::ifstream log(wt::InstallPath("pindle.log"));
  int starts = 0;
  for (std::string line; std::getline(log, line);) {
    if (line.rfind("start", 0) == 0) {
      ++starts;
    }
  }
  return starts;
}

int EditorWindows() {
  int count = 0;
  for (HWND w = FindWindowExA(nullptr, nullptr, kEditorClass, nullptr); w != nullptr;
       w = FindWindowExA(nullptr, w, kEditorClass, nullptr)) {
    ++count;
  }
  return count;
}

WT_TEST(SecondEditorHandsOverAndAgentStartsWhenMissing) {
  WT_REQUIRE(FindWindowA(kAgentClass, nullptr) == nullptr);
  FakeDriver driver;  // no warning at start-up
  WT_REQUIRE(driver.Start());
  wt::Process first = wt::Process::Start("kelmar.exe");
  WT_REQUIRE(first.started());
  HWND editor = wt::WaitForWindow(kEditorClass, 20000);
  WT_REQUIRE(editor != nullptr);
  WT_REQUIRE(wt::WaitForWindow(kAgentClass, 10000) != nullptr);
  WT_CHECK_EQ(AgentStarts(), 1);

  struct Row {
    const char* label;
    bool agentRunning;
    bool minimised;
  };
  const Row rows[] = {
      {"agent running", true, false},
      {"agent running, editor minimised", true, true},
      {"agent missing", false, false},
  };
  for (const Row& row : rows) {
    wt::Case c(row.label);
    if (!row.agentRunning) {
      SendMessageA(FindWindowA(kAgentClass, nullptr), WM_CLOSE, 0, 0);
      WT_REQUIRE(wt::WaitUntil([] { return FindWindowA(kAgentClass, nullptr) == nullptr; }, 5000));
    }
    if (row.minimised) {
      ShowWindow(editor, SW_MINIMIZE);
      WT_REQUIRE(wt::WaitUntil([&] { return IsIconic(editor) != FALSE; }, 5000));
    }
    const int startsBefore = AgentStarts();
    wt::Process second = wt::Process::Start("kelmar.exe");
    WT_REQUIRE(second.started());
    DWORD exitCode = 1;
    WT_CHECK(second.Wait(20000, &exitCode));
    WT_CHECK_EQ(exitCode, 0ul);
    WT_CHECK_EQ(EditorWindows(), 1);
    WT_CHECK(FindWindowA(kEditorClass, nullptr) == editor);
    WT_CHECK(IsWindowVisible(editor));
    if (!row.minimised) {
      WT_CHECK(GetForegroundWindow() == editor);
    }
    wt::WaitUntil([&] { return AgentStarts() > startsBefore; }, row.agentRunning ? 500 : 10000);
    WT_CHECK_EQ(AgentStarts(), startsBefore + (row.agentRunning ? 0 : 1));
    if (row.minimised) {
      // The hand-over's Enter went down and came up again: no key is left held.
      WT_CHECK((GetAsyncKeyState(VK_RETURN) & 0x8000) == 0);
      ShowWindow(editor, SW_RESTORE);
    }
  }

  // The agent ends the editor with a close request.
  PostMessageA(editor, WM_CLOSE, 0, 0);
  DWORD exitCode = 1;
  WT_CHECK(first.Wait(10000, &exitCode));
  WT_CHECK_EQ(exitCode, 0ul);
}

// With a desktop shell window of its own user (here this test's window, set as the shell's), the
// editor runs as it is: no start again through the shell, no message.
WT_TEST(RunsWhenTheDesktopShellIsItsOwnUsers) {
  HWND shell = GetShellWindow();
  if (shell == nullptr) {
    shell = CreateWindowExA(0, "STATIC", "desktop shell", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
    WT_REQUIRE(shell != nullptr);
    // Not in the headers at hand: taken from user32 by name.
    using SetShellWindowFunction = BOOL(WINAPI*)(HWND);
    const auto setShellWindow = reinterpret_cast<SetShellWindowFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "SetShellWindow")));
    WT_REQUIRE(setShellWindow != nullptr);
    WT_REQUIRE(setShellWindow(shell));
  }
  WT_REQUIRE(GetShellWindow() != nullptr);
  FakeDriver driver;
  WT_REQUIRE(driver.Start());
  wt::Process editor = wt::Process::Start("kelmar.exe");
  WT_REQUIRE(editor.started());
  HWND window = wt::WaitForWindow(kEditorClass, 20000);
  WT_REQUIRE(window != nullptr);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  WT_CHECK_EQ(owner, editor.id());  // the one started, not a second start
  WT_CHECK(wt::WaitUntil([&] { return IsWindowVisible(window) != 0; }, 10000));
  Sleep(1000);
  bool message = false;
  for (HWND box = FindWindowExA(nullptr, nullptr, "#32770", nullptr); box != nullptr;
       box = FindWindowExA(nullptr, box, "#32770", nullptr)) {
    DWORD process = 0;
    GetWindowThreadProcessId(box, &process);
    message = message || (process == owner && IsWindowVisible(box));
  }
  WT_CHECK(!message);
  PostMessageA(window, WM_CLOSE, 0, 0);
  DWORD exitCode = 1;
  WT_CHECK(editor.Wait(10000, &exitCode));
  WT_CHECK_EQ(exitCode, 0ul);
}

}  // namespace
