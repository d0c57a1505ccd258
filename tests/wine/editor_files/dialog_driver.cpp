#include "tests/wine/editor_files/dialog_driver.h"

#include <cstdint>
#include <cstdio>
#include <thread>

#include "common/names.h"
#include "tests/wine/support/wine_test.h"

namespace {

// The system's ID of a message box's text.
constexpr int kMessageBoxTextId = 0xFFFF;

// Adds a shown dialog window (dialog, prompt or message box) to the list in `list`.
BOOL CALLBACK CollectDialog(HWND window, LPARAM list) {
  char name[16] = {};
  GetClassNameA(window, name, sizeof name);
  if (std::string(name) == "#32770" && IsWindowVisible(window)) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(
        window);  // NOLINT(performance-no-int-to-ptr)
  }
  return TRUE;
}

HWND FindDialog(const std::string& title) {
  return FindWindowA("#32770", title.c_str());
}

}  // namespace

void RunDriven(const std::function<void()>& modal, const std::function<void()>& drive,
               const std::string& /*title*/) {
  const DWORD uiThread = GetCurrentThreadId();
  std::thread driver([&] {
    drive();
    // Whatever the steps left open (a dialog, a prompt, a message box) is cancelled, so that the
    // modal loop ends.
    for (int round = 0; round < 10; ++round) {
      std::vector<HWND> open;
      EnumThreadWindows(uiThread, &CollectDialog, reinterpret_cast<LPARAM>(&open));
      if (open.empty()) {
        break;
      }
      for (HWND window : open) {
        PostMessageA(window, WM_COMMAND, IDNO, 0);
        PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
      }
      Sleep(300);
    }
  });
  modal();
  driver.join();
}

HWND WaitForDialog(const std::string& title, DWORD timeoutMs) {
  HWND found = nullptr;
  if (!wt::WaitUntil(
          [&] { return (found = FindDialog(title)) != nullptr && IsWindowVisible(found); },
          timeoutMs)) {
    return nullptr;
  }
  Sleep(200);  // let it paint before anyone looks
  return found;
}

bool FocusWindow(HWND window) {
  // Wine keeps the X window of each top-level window as a property; xdotool can focus that one.
  const auto xid = reinterpret_cast<std::uintptr_t>(GetPropA(window, "__wine_x11_whole_window"));
  if (xid == 0) {
    return false;
  }
  // Not --sync: the focus event may go to a child of the X window.
  const bool done = wt::Xdotool({"windowfocus", std::to_string(xid)});
  Sleep(200);
  return done;
}

bool TypeInto(HWND window, const std::string& text, const std::vector<std::string>& keys) {
  if (!FocusWindow(window)) {
    return false;
  }
  if (!text.empty() && !wt::Xdotool({"type", "--delay", "40", text})) {
    return false;
  }
  for (const std::string& key : keys) {
    Sleep(100);
    if (!wt::Xdotool({"key", key})) {
      return false;
    }
  }
  return true;
}

std::string Text(HWND window) {
  char text[512] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

std::vector<std::string> ComboItems(HWND combo) {
  std::vector<std::string> items;
  const LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char text[256] = {};
    SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    items.emplace_back(text);
  }
  return items;
}

std::string MessageBoxText(HWND box) {
  char text[512] = {};
  GetDlgItemTextA(box, kMessageBoxTextId, text, sizeof text);
  return text;
}
