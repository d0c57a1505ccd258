#include "editor/win32/app/window_drag.h"

namespace {

// Where the caption press is said to be: a fixed point near the top-left corner. The hit-test code,
// not the point, is what makes the system move the window.
constexpr WORD kPressX = 5;
constexpr WORD kPressY = 5;

}  // namespace

void DragByBody(HWND window) {
  SendMessageA(window, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(kPressX, kPressY));
}
