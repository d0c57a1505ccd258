// Moving a captionless window by pressing anywhere on its surface.
#pragma once

#include <windows.h>

// Makes the system treat the press as one on the caption, so that it drags the window.
void DragByBody(HWND window);
