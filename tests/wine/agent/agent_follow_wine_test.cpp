// The table follows the program in front, through the whole chain: notepad is the program of the
// game "Notes", whose remembered player Ann has button 1 type A; the published map has it type B.
// With notepad in front button 1 types A into it; with another program in front, B.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "common/profile_file.h"
#include "tests/wine/driverhost/host_link.h"

using namespace hostlink;

namespace {

const Bytes kShiftA = {0x2A, 0x1E};
const Bytes kShiftB = {0x2A, 0x30};

bool WriteNotesGame() {
  ProfileFile ann{};
  ann.assignment[kFirstPanelAssignment].keys = PackedRecord{2, {2}, {0x2A, 0x1E}};
  CreateDirectoryA(wt::UserPath("profile").c_str(), nullptr);
  CreateDirectoryA(wt::UserPath("profile\\Notes").c_str(), nullptr);
  return wt::WriteWholeFile(
             wt::UserPath("ProfileIndex.dat"),
             "[Games]\r\nRootTitle=Games\r\n0=Notes\r\nNumber=1\r\n"
             "[Notes]\r\n0=Ann\r\nNumber=1\r\nProgram=notepad.exe\r\nPlayer=Ann\r\n") &&
         wt::WriteWholeFile(wt::UserPath("profile\\Notes\\Ann.vpr"),
                            std::string(reinterpret_cast<const char*>(&ann), sizeof ann));
}

// Waits while this thread's own window takes what it is sent.
bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
  return wt::WaitUntil(
      [&] {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
          TranslateMessage(&message);
          DispatchMessageA(&message);
        }
        return condition();
      },
      timeoutMs);
}

// Button 1 pressed and released at once: the host's own poll at the press plays it once (held
// any longer, an agent poll in between would play it again). The first pass it played.
Bytes PressButton1() {
  TakeKeys();
  std::vector<Pass> passes;
  SetController(0x1);
  SetController(0);
  PumpUntil(
      [&] {
        const std::vector<Pass> more = TakeKeys();
        passes.insert(passes.end(), more.begin(), more.end());
        return !passes.empty();
      },
      2000);
  PumpUntil([] { return false; }, 400);  // the key-up pass
  return passes.empty() ? Bytes{} : passes[0].keys;
}

std::string EditText(HWND edit) {
  char text[64] = {};
  SendMessageA(edit, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  return text;
}

}  // namespace

WT_TEST(ButtonTypesTheProfileOfTheProgramInFront) {
  WT_REQUIRE(WriteNotesGame());
  WT_REQUIRE(PublishButtonMap(4, {kShiftB}));
  Notepad notepad = StartNotepad();
  WT_REQUIRE(notepad.window != nullptr);
  wt::Process host = StartHost("--control");
  WT_REQUIRE(host.started());
  wt::Process agent = StartAgent(500);
  WT_REQUIRE(agent.started());

  BringToFront(notepad);
  Sleep(400);  // a few of the agent's ticks
  WT_CHECK(PressButton1() == kShiftA);
  std::string text;
  wt::WaitUntil([&] { return (text = NotepadText(notepad)) == "A"; }, 2000);
  wt::Case n("notepad text '" + text + "'");
  WT_CHECK(text == "A");

  // This test's own window in front: a program no game names.
  HWND other = CreateWindowExA(0, "EDIT", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 100,
                               nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  WT_REQUIRE(other != nullptr);
  SetForegroundWindow(other);
  SetFocus(other);
  PumpUntil([] { return false; }, 400);
  WT_CHECK(PressButton1() == kShiftB);
  PumpUntil([&] { return EditText(other) == "B"; }, 2000);
  wt::Case o("other text '" + EditText(other) + "'");
  WT_CHECK(EditText(other) == "B");
  WT_CHECK(NotepadText(notepad) == "A");

  DestroyWindow(other);
  WT_CHECK(CloseHost(host, 5000));
  EndNotepad(notepad);
}
