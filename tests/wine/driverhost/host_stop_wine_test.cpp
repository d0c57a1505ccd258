// t63joy.exe stopped by each way a user or the system stops it while a macro holds Ctrl+Shift
// down: closing its window, Ctrl+C, Ctrl+Break, the console closing, log-off and shutdown (as
// console events and as the session-end messages). The keys must be up once it has ended.
#include <windows.h>
#include <psapi.h>
#include <sddl.h>
#include <tlhelp32.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <functional>
#include <string>

#include "common/control_codes.h"
#include "common/macro_table.h"
#include "common/timed_macro_control.h"
#include "common/names.h"
#include "common/win32/link_identity.h"
#include "driverhost/win32/host_window.h"
#include "tests/wine/driverhost/host_link.h"
#include "tests/wine/support/keyboard_hook_thread.h"
#include "tests/wine/support/wine_test.h"

using namespace hostlink;

namespace {

constexpr DWORD kTerminatedBySystem = 0x40010004;  // what the test ends a logged-off host with

bool KeyDown(int vk) {
  return (GetAsyncKeyState(vk) & 0x8000) != 0;
}
bool ChordDown() {
  return KeyDown(VK_CONTROL) || KeyDown(VK_SHIFT);
}

// Lets keys a failed case left down go, so that the next case starts clean.
void ReleaseKeys() {
  INPUT up[2] = {};
  for (int i = 0; i < 2; ++i) {
    up[i].type = INPUT_KEYBOARD;
    up[i].ki.wVk = i == 0 ? VK_CONTROL : VK_SHIFT;
    up[i].ki.dwFlags = KEYEVENTF_KEYUP;
  }
  SendInput(2, up, sizeof(INPUT));
}

// The system delivers a console event by starting the process's control routine on a new thread
// of that process; the routine lives in kernelbase.dll, which need not sit at the same address
// there as here.
bool SendConsoleEvent(DWORD processId, DWORD event) {
  HMODULE local = GetModuleHandleA("kernelbase.dll");
  const FARPROC routine = local != nullptr ? GetProcAddress(local, "CtrlRoutine") : nullptr;
  HANDLE process = OpenProcess(PROCESS_ALL_ACCESS, FALSE, processId);
  if (routine == nullptr || process == nullptr) {
    return false;
  }
  HMODULE modules[512];
  DWORD needed = 0;
  std::uintptr_t remoteBase = 0;
  if (K32EnumProcessModules(process, modules, sizeof modules, &needed)) {
    for (DWORD i = 0; i < needed / sizeof(HMODULE) && i < 512; ++i) {
      char name[MAX_PATH] = {};
      K32GetModuleBaseNameA(process, modules[i], name, sizeof name);
      if (lstrcmpiA(name, "kernelbase.dll") == 0) {
        remoteBase = reinterpret_cast<std::uintptr_t>(modules[i]);
      }
    }
  }
  bool sent = false;
  if (remoteBase != 0) {
    const std::uintptr_t address = remoteBase + (reinterpret_cast<std::uintptr_t>(routine) -
                                                 reinterpret_cast<std::uintptr_t>(local));
    // An address in the other process and the event number, as the system passes them.
    const auto start = reinterpret_cast<LPTHREAD_START_ROUTINE>(address);           // NOLINT
    void* parameter = reinterpret_cast<void*>(static_cast<std::uintptr_t>(event));  // NOLINT
    HANDLE thread = CreateRemoteThread(process, nullptr, 0, start, parameter, 0, nullptr);
    if (thread != nullptr) {
      sent = true;
      CloseHandle(thread);
    }
  }
  CloseHandle(process);
  return sent;
}

struct Way {
  const char* name;
  // Stops the host; true when the stop could be asked for.
  std::function<bool(wt::Process&, HWND)> stop;
  DWORD exitCode;  // what the host must end with
};

// As the system ends a session: asks, tells it the session ends, then ends the process.
bool EndSession(wt::Process& host, HWND window, LPARAM why) {
  DWORD_PTR answer = 0;
  if (!SendMessageTimeoutA(window, WM_QUERYENDSESSION, 0, why, SMTO_ABORTIFHUNG, 5000, &answer) ||
      !SendMessageTimeoutA(window, WM_ENDSESSION, TRUE, why, SMTO_ABORTIFHUNG, 5000, &answer)) {
    return false;
  }
  HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, host.id());
  if (process != nullptr) {
    TerminateProcess(process, kTerminatedBySystem);
    CloseHandle(process);
  }
  return true;
}

const Way kWays[] = {
    {"window closed", [](wt::Process&, HWND w) { return PostMessageA(w, WM_CLOSE, 0, 0) != 0; }, 0},
    {"Ctrl+C", [](wt::Process& h, HWND) { return SendConsoleEvent(h.id(), CTRL_C_EVENT); }, 0},
    {"Ctrl+Break", [](wt::Process& h, HWND) { return SendConsoleEvent(h.id(), CTRL_BREAK_EVENT); },
     0},
    {"console closed",
     [](wt::Process& h, HWND) { return SendConsoleEvent(h.id(), CTRL_CLOSE_EVENT); }, 0},
    {"log-off event",
     [](wt::Process& h, HWND) { return SendConsoleEvent(h.id(), CTRL_LOGOFF_EVENT); }, 0},
    {"shutdown event",
     [](wt::Process& h, HWND) { return SendConsoleEvent(h.id(), CTRL_SHUTDOWN_EVENT); }, 0},
    {"log-off messages", [](wt::Process& h, HWND w) { return EndSession(h, w, ENDSESSION_LOGOFF); },
     kTerminatedBySystem},
    {"shutdown messages", [](wt::Process& h, HWND w) { return EndSession(h, w, 0); },
     kTerminatedBySystem},
};

// Ten Ctrl+Shift chords: for about 110 ms after a poll the keys are down most of the time.
void SendHeldChords() {
  SendTable(4, {{0x1D, 0x2A},
                {0x1D, 0x2A},
                {0x1D, 0x2A},
                {0x1D, 0x2A},
                {0x1D, 0x2A},
                {0x1D, 0x2A},
                {0x1D, 0x2A},
                {0x1D, 0x2A},
                {0x1D, 0x2A},
                {0x1D, 0x2A}});
}

}  // namespace

WT_TEST(EveryWayOfStoppingReleasesTheHeldChord) {
  const char* runDir = std::getenv("BRANNOC_RUN_DIR");
  WT_REQUIRE(runDir != nullptr);
  const std::string tickLog = std::string(runDir) + "\\ticks.txt";
  for (const Way& way : kWays) {
    wt::Case label(way.name);
    ReleaseKeys();
    // The tick log is written at the end of an orderly stop only: it shows which way the host went.
    DeleteFileA(tickLog.c_str());
    wt::Process host = StartHost("--control --tick-log \"" + tickLog + "\"");
    HWND window = wt::WaitForWindow(kHostWindowClass, 5000);
    WT_REQUIRE(host.started() && window != nullptr);
    SendHeldChords();
    WT_CHECK_EQ(Enable(1), 0u);
    SetController(1);  // button 1 held down
    // Polled until a chord is down (a poll queues the record again once it has played).
    const bool held = wt::WaitUntil(
        [] {
          Poll(0);
          return wt::WaitUntil(ChordDown, 40, 1);
        },
        3000, 1);
    WT_CHECK(held);
    const bool heldAtStop = ChordDown();
    WT_CHECK(way.stop(host, window));
    DWORD exitCode = 1;
    WT_CHECK(host.Wait(10000, &exitCode));
    std::printf("%s: chord down when stopped %d, exit code 0x%lx\n", way.name, heldAtStop,
                exitCode);
    WT_CHECK_EQ(exitCode, way.exitCode);
    // Every way but the session's end lets the host end as closing its window does.
    WT_CHECK_EQ(GetFileAttributesA(tickLog.c_str()) != INVALID_FILE_ATTRIBUTES, way.exitCode == 0);
    WT_CHECK(!KeyDown(VK_CONTROL));
    WT_CHECK(!KeyDown(VK_SHIFT));
    host.Kill();
  }
  ReleaseKeys();
}

namespace {

constexpr std::uint8_t kScanA = 0x1E;

bool ADown() {
  return KeyDown(static_cast<int>(MapVirtualKeyA(kScanA, MAPVK_VSC_TO_VK)));
}

bool LeftDown() {
  return KeyDown(VK_LBUTTON);
}

// A window with the pointer in its middle, where a click the host plays lands (the mouse input
// keeps a button's state only for a click that lands on a window).
HWND ShowClickTarget() {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "StopClickTarget";
  RegisterClassA(&windowClass);
  HWND window =
      CreateWindowExA(WS_EX_TOPMOST, "StopClickTarget", "stop click target", WS_OVERLAPPEDWINDOW,
                      100, 100, 400, 300, nullptr, nullptr, windowClass.hInstance, nullptr);
  if (window != nullptr) {
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    RECT r;
    GetWindowRect(window, &r);
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    wt::Xdotool({"mousemove", std::to_string((r.left + r.right) / 2),
                 std::to_string((r.top + r.bottom) / 2)});
    Sleep(200);
  }
  return window;
}

// Button 1 holds A and the left button while it is held: a timed macro of one step, the hold
// choice, the timed macros and the table sent as the agent sends them.
bool HoldAAndLeft() {
  MacroTable table{};
  table.record[4].stepCount = 1;
  table.record[4].keyCount[0] = 1;
  table.record[4].slot[0][0] = kScanA;
  TimedMacroSet set{};
  set.present = 1;
  set.macro[0].stepCount = 1;
  set.macro[0].step[0].keyCount = 1;
  set.macro[0].step[0].keys[0] = kScanA;
  set.macro[0].step[0].mouse = kMouseLeft;
  Bytes control(sizeof(TimedMacroControl));
  BuildTimedControl(set, table, *reinterpret_cast<TimedMacroControl*>(control.data()));
  const auto* tableBytes = reinterpret_cast<const std::uint8_t*>(&table);
  if (Send(LinkKind::kDeviceIoControl, IOCTL_SET_HOLD_BUTTONS, {1, 0, 0, 0}, 0).result != 0 ||
      Send(LinkKind::kDeviceIoControl, IOCTL_SET_TIMED_MACROS, control, 0).result != 0 ||
      SendTable(Bytes(tableBytes, tableBytes + sizeof table)) != 0 || Enable(1) != 0) {
    return false;
  }
  SetController(1);
  return wt::WaitUntil([] { return ADown() && LeftDown(); }, 3000, 5);
}

// A host that answers nothing any more (hung): every thread of it stopped.
bool Hang(DWORD processId) {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) {
    return false;
  }
  int stopped = 0;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID != processId) {
      continue;
    }
    if (HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME, FALSE, entry.th32ThreadID)) {
      stopped += SuspendThread(thread) != static_cast<DWORD>(-1) ? 1 : 0;
      CloseHandle(thread);
    }
  }
  CloseHandle(snapshot);
  return stopped != 0;
}

// The installer's helper's stop of the installation's programs; its exit code.
DWORD RunStopHelper() {
  wt::Process helper = wt::Process::Start("setup_helper.exe", "stop \"" + wt::InstallDir() + "\"");
  DWORD code = 99;
  if (!helper.started() || !helper.Wait(60000, &code)) {
    return 98;
  }
  return code;
}

}  // namespace

// A host the installer's helper has to end itself (hung, and a user made the stop signal's name
// first) dies holding A and the left button; the helper then sends what the host's record still
// holds, and both are up.
WT_TEST(TheStopHelperReleasesWhatAHostItEndedByForceHeld) {
  const KeyboardHookThread live(KeyboardHookThread::Pass, true);  // live GetAsyncKeyState answers
  HWND target = ShowClickTarget();
  WT_REQUIRE(target != nullptr);
  char sid[kSidTextCapacity] = {};
  WT_REQUIRE(ProcessUserSid(GetCurrentProcess(), sid));
  const std::string sddl = std::string("O:") + sid + "D:P(A;;0x1f0003;;;WD)";
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  WT_REQUIRE(ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl.c_str(), SDDL_REVISION_1,
                                                                  &descriptor, nullptr));
  SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
  HANDLE squatted = CreateEventA(&attributes, TRUE, FALSE, kStopSignalName);
  LocalFree(descriptor);
  WT_REQUIRE(squatted != nullptr);

  wt::Process host = StartHost("--control");
  WT_REQUIRE(host.started());
  WT_REQUIRE(HoldAAndLeft());
  WT_REQUIRE(Hang(host.id()));
  Sleep(200);
  WT_CHECK(ADown());
  WT_CHECK(LeftDown());
  const DWORD helperCode = RunStopHelper();
  DWORD exitCode = 0;
  WT_CHECK(host.Wait(0, &exitCode));
  std::printf("helper: %lu, host's exit code %lu\n", helperCode, exitCode);
  WT_CHECK_EQ(helperCode, 0u);
  WT_CHECK_EQ(exitCode, 1u);  // ended by the helper itself
  WT_CHECK(wt::WaitUntil([] { return !ADown() && !LeftDown(); }, 1000, 5));
  CloseHandle(squatted);
  DestroyWindow(target);
  ReleaseKeys();
}
