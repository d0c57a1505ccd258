/*
 * Feeds a list of callbacks into a modal dialog's own message loop through a thread timer, so a
 * test can act on the window while DoModal blocks. RunWithSteps puts the dialog and the steps into
 * file-level state and starts the timer; a tick then runs the next step, goes back to it if
 * RepeatStepUntil asked, or ends the dialog once the list is used up. The other functions prepare
 * what the window reads at its start, or let a step wait without another step starting inside it.
 */
#include "tests/wine/editor_ui/modal_steps.h"

#include <cstdio>
#include <cstring>

#include <commctrl.h>

#include "common/names.h"
#include "editor/win32/app/editor_app.h"
#include "editor/win32/app/main_dialog.h"
#include "tests/wine/support/wine_test.h"

namespace {

CDialog* g_dialog = nullptr;
std::vector<Step> g_steps;
std::size_t g_next = 0;
// Set while a step runs: a step may pump messages, and a tick dispatched then must not start the
// next step inside it.
bool g_busy = false;
bool g_ended = false;
bool g_repeat = false;
int g_repeats = 0;
constexpr int kMaxRepeats = 40;

void CALLBACK Tick(HWND /*window*/, UINT /*message*/, UINT_PTR /*id*/, DWORD /*time*/) {
  if (g_busy || g_ended || g_dialog == nullptr || g_dialog->GetSafeHwnd() == nullptr) {
    return;
  }
  g_busy = true;
  if (g_next < g_steps.size()) {
    g_repeat = false;
    g_steps[g_next++]();
    // A step that keeps waiting runs at most 41 times, the first run and 40 repeats, about 6
    // seconds at 150 ms; then the next step follows.
    if (g_repeat && ++g_repeats <= kMaxRepeats) {
      --g_next;  // again at the next tick
    } else {
      g_repeats = 0;
    }
  } else {
    EndModalSteps();
  }
  g_busy = false;
}

}  // namespace

bool RepeatStepUntil(bool condition) {
  g_repeat = !condition && g_repeats < kMaxRepeats;
  return condition;
}

void EndModalSteps() {
  if (g_ended || g_dialog == nullptr) {
    return;
  }
  g_ended = true;
  g_dialog->EndDialog(0);
}

INT_PTR RunWithSteps(CDialog& dialog, std::vector<Step> steps, UINT periodMs) {
  // What the editor's start-up does before its main window can be made.
  static const bool prepared = [] {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    TestDriver();
    return RegisterMainWindowClass(GetModuleHandleA(nullptr));
  }();
  if (!prepared) {
    wt::Fail(__FILE__, __LINE__, "cannot register the main window class");
  }
  g_dialog = &dialog;
  g_steps = std::move(steps);
  g_next = 0;
  g_ended = false;
  // With no window the timer belongs to the thread, so the loops of menus and message boxes
  // deliver its ticks too.
  const UINT_PTR timer = SetTimer(nullptr, 0, periodMs, &Tick);
  const INT_PTR result = dialog.DoModal();
  KillTimer(nullptr, timer);
  // g_next moves on before a step is called, so a last step that closes the dialog itself is not
  // reported.
  if (g_next < g_steps.size()) {
    wt::Fail(__FILE__, __LINE__, "the dialog ended before its steps");
  }
  g_dialog = nullptr;
  // The steps may hold references to the test's locals, so they must not outlive this call.
  g_steps.clear();
  return result;
}

FakeDriver& TestDriver() {
  static FakeDriver driver;
  // Runs once: after Stop a test must call Start itself, as calling TestDriver again does not.
  static const bool started = driver.Start();
  if (!started) {
    wt::Fail(__FILE__, __LINE__, "the fake driver's pipe could not be made");
  }
  return driver;
}

void PumpFor(DWORD milliseconds) {
  const DWORD start = GetTickCount();
  // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
  while (GetTickCount() - start < milliseconds) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_TIMER && message.hwnd == nullptr) {
        continue;  // no nested steps
      }
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    Sleep(10);
  }
}

// Runs the window's own loop (its keyboard filter first) for a while, without the test's steps.
void PumpDialogFor(CDialog& dialog, DWORD milliseconds) {
  const ULONGLONG end = GetTickCount64() + milliseconds;
  while (GetTickCount64() < end) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_TIMER && message.hwnd == nullptr) {
        continue;  // no nested steps
      }
      if (!dialog.PreTranslateMessage(&message)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
      }
    }
    Sleep(10);
  }
}

void SetSelection(const char* game, const char* player) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    wt::Fail(__FILE__, __LINE__, "cannot open the settings key");
    return;
  }
  // The length counts the terminating zero, as REG_SZ asks.
  RegSetValueExA(key, kValueCurrentGame, 0, REG_SZ, reinterpret_cast<const BYTE*>(game),
                 static_cast<DWORD>(std::strlen(game) + 1));
  RegSetValueExA(key, kValueCurrentPlayer, 0, REG_SZ, reinterpret_cast<const BYTE*>(player),
                 static_cast<DWORD>(std::strlen(player) + 1));
  RegCloseKey(key);
}

std::string MessageAreaText(CMainDialog& dialog) {
  char text[256] = {};
  dialog.m_messageArea.GetText(text);
  return text;
}

ProfileFile PlayerAnn() {
  ProfileFile file{};
  std::snprintf(file.name, sizeof file.name, "Ann");
  for (ButtonAssignment& a : file.assignment) {
    std::snprintf(a.text, sizeof a.text, "None ");
  }
  return file;
}

void WriteDoomAnn(const ProfileFile& file) {
  CreateDirectoryA(wt::UserPath("profile").c_str(), nullptr);
  CreateDirectoryA(wt::UserPath("profile\\Doom").c_str(), nullptr);
  WT_CHECK(wt::WriteWholeFile(wt::UserPath("profile\\Doom\\Ann.vpr"),
                              std::string(reinterpret_cast<const char*>(&file), sizeof file)));
}
