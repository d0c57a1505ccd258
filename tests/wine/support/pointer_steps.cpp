/*
 * Clicks are real X input requested from the harness through xdotool, while windows are found and
 * measured by direct Win32 calls.
 */
#include "tests/wine/support/pointer_steps.h"

#include <cstring>
#include <string>

#include "tests/wine/support/wine_test.h"

namespace {

struct Found {
  const char* className;
  HWND window;
};

BOOL CALLBACK FindClass(HWND window, LPARAM data) {
  auto* found = reinterpret_cast<Found*>(data);
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  if (IsWindowVisible(window) && std::strcmp(name, found->className) == 0) {
    // Ends the enumeration, so a later window of the same class cannot replace the first match.
    found->window = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

bool ClickAt(POINT at, const char* button) {
  // Asked for only after the move succeeded, because the click lands wherever the pointer is.
  return wt::Xdotool({"mousemove", std::to_string(at.x), std::to_string(at.y)}) &&
         wt::Xdotool({"click", button});
}

POINT CentreOf(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

HWND ThreadWindow(const char* className) {
  Found found{className, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), &FindClass, reinterpret_cast<LPARAM>(&found));
  return found.window;
}
