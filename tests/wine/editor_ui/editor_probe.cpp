// Measurements of the editor under Wine, run by tools/measure_editor.sh (not a test: it prints
// figures and asserts nothing about them).
//   1. start of kelmar.exe to its main window shown and idle, against notepad started the same way;
//   2. key press (SendInput) to the recording panel showing the key, in a main window of this
//      process;
//   3. an idle kelmar.exe for the script to watch: prints its timers' periods ("timers MS MS MS")
//      and "ready <seconds>", and waits.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/names.h"
#include "editor/win32/app/main_dialog.h"
#include "editor/win32/res/resource.h"
#include "tests/wine/editor_ui/modal_steps.h"
#include "tests/wine/support/wine_test.h"

namespace {

double NowMs() {
  LARGE_INTEGER frequency;
  LARGE_INTEGER now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&now);
  return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Asks the editor to close, waits for it (ending it after 10 s) and frees its handles.
void CloseEditor(PROCESS_INFORMATION& process, HWND window) {
  if (window != nullptr) {
    PostMessageA(window, WM_CLOSE, 0, 0);
  }
  if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 1);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

// Starts the program, waits for its window of `windowClass` to be shown and the program idle,
// and returns the milliseconds that took (negative on failure). The program is ended after.
double StartToShown(const std::string& commandLine, const char* windowClass) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::string command = commandLine;
  const double start = NowMs();
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      wt::InstallDir().c_str(), &startup, &process)) {
    return -1;
  }
  HWND window = nullptr;
  while (NowMs() - start < 20000) {
    window = FindWindowA(windowClass, nullptr);
    if (window != nullptr && IsWindowVisible(window)) {
      break;
    }
    window = nullptr;
    Sleep(1);
  }
  WaitForInputIdle(process.hProcess, 20000);  // painted: the loop waits for input again
  const double shown = NowMs() - start;
  CloseEditor(process, window);
  return window != nullptr ? shown : -1;
}

void MeasureStart(int rounds) {
  std::vector<double> editor;
  std::vector<double> notepad;
  StartToShown("notepad.exe", "Notepad");  // first starts load Wine's libraries: not counted
  StartToShown(wt::InstallPath(kEditorExe), kEditorWindowClass);
  for (int i = 0; i < rounds; ++i) {
    notepad.push_back(StartToShown("notepad.exe", "Notepad"));
    editor.push_back(StartToShown(wt::InstallPath(kEditorExe), kEditorWindowClass));
  }
  const double e = Median(editor);
  const double n = Median(notepad);
  std::printf("start: kelmar %.1f ms, notepad %.1f ms (medians of %d), ratio %.2f\n", e, n, rounds,
              n > 0 ? e / n : 0.0);
}

void SendKey(WORD vk) {
  const WORD scan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
  INPUT keys[2] = {};
  for (INPUT& key : keys) {
    key.type = INPUT_KEYBOARD;
    key.ki.wVk = vk;
    key.ki.wScan = scan;
  }
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, keys, sizeof(INPUT));
}

// A player is selected, so that a panel click starts a recording.
void SelectPlayer() {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    return;
  }
  RegSetValueExA(key, kValueCurrentGame, 0, REG_SZ, reinterpret_cast<const BYTE*>("Doom"), 5);
  RegSetValueExA(key, kValueCurrentPlayer, 0, REG_SZ, reinterpret_cast<const BYTE*>("Ann"), 4);
  RegCloseKey(key);
}

void MeasureKeyLatency(int keys) {
  SetLanguage(0);
  SelectPlayer();
  CMainDialog dialog(nullptr);
  std::vector<double> latencies;
  RunWithSteps(dialog, {[&] {
                 HWND main = dialog.GetSafeHwnd();
                 HWND panel = dialog.m_panel1.GetSafeHwnd();
                 SetForegroundWindow(main);
                 for (int i = 0; i < keys; ++i) {
                   if (i % 5 == 0) {  // a fresh recording before the ten steps are full
                     SendMessageA(main, WM_COMMAND, MAKEWPARAM(IDC_PANEL_1, BN_CLICKED),
                                  reinterpret_cast<LPARAM>(panel));
                   }
                   ButtonAssignment before{};
                   dialog.m_panel1.GetAssignment(before);
                   const double start = NowMs();
                   SendKey(static_cast<WORD>('A' + i % 5));
                   for (;;) {
                     MSG message;
                     while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
                       if (message.message == WM_TIMER && message.hwnd == nullptr) {
                         continue;
                       }
                       if (!dialog.PreTranslateMessage(&message)) {
                         TranslateMessage(&message);
                         DispatchMessageA(&message);
                       }
                     }
                     ButtonAssignment now{};
                     dialog.m_panel1.GetAssignment(now);
                     RECT dirty;
                     if (now.keys.totalKeys != before.keys.totalKeys &&
                         !GetUpdateRect(panel, &dirty, FALSE)) {
                       latencies.push_back(NowMs() - start);
                       break;
                     }
                     if (NowMs() - start > 2000) {
                       std::printf("key %d: no change within 2 s\n", i);
                       break;
                     }
                     MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
                   }
                 }
               }});
  std::printf("key to panel: median %.1f ms, slowest %.1f ms (%zu of %d keys)\n", Median(latencies),
              latencies.empty() ? 0.0 : *std::max_element(latencies.begin(), latencies.end()),
              latencies.size(), keys);
}

void RunIdleEditor(int seconds) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::string command = wt::InstallPath(kEditorExe);
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      wt::InstallDir().c_str(), &startup, &process)) {
    std::printf("idle: kelmar.exe did not start\n");
    return;
  }
  HWND window = wt::WaitForWindow(kEditorWindowClass, 20000);
  WaitForInputIdle(process.hProcess, 20000);
  // Idle with the timeline window open, as a player who watches a macro leaves it.
  PostMessageA(window, WM_COMMAND, ID_SHOW_TIMELINE, 0);
  HWND timeline = wt::WaitForWindow("Kelmar_Timeline", 5000);
  std::printf("timeline %s\n",
              timeline != nullptr && IsWindowVisible(timeline) ? "shown" : "not shown");
  Sleep(2000);
  std::printf("timers %u %u %u\nready %d\n", kHoverHelpMs, kControllerPollMs, kTitleScrollMs,
              seconds);
  std::fflush(stdout);
  Sleep(static_cast<DWORD>(seconds) * 1000 + 2000);
  CloseEditor(process, window);
}

int Setting(const char* name, int fallback) {
  char text[32] = {};
  return GetEnvironmentVariableA(name, text, sizeof text) > 0 ? std::atoi(text) : fallback;
}

}  // namespace

WT_TEST(EditorFigures) {
  TestDriver();  // the editor finds a driver: no warning at start-up
  MeasureStart(Setting("BRANNOC_START_ROUNDS", 7));
  MeasureKeyLatency(Setting("BRANNOC_KEYS", 20));
  std::fflush(stdout);
  RunIdleEditor(Setting("BRANNOC_IDLE_SECONDS", 30));
}
