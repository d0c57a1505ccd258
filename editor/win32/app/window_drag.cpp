#include "editor/win32/app/window_drag.h"

void DragByBody(HWND window) {
  SendMessageA(window, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(5, 5));
}
