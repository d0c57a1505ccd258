// Driving the installed editor program (kelmar.exe) from outside, as a user would: its settings
// imported, clicks on its controls.
#pragma once

#include <windows.h>

#include "tests/wine/support/wine_test.h"

// Imports "settings.reg" of the installation (the sample's remembered game and player).
bool ImportSettings();

// Starts the editor into `process` and waits for its window, which it moves to (10, 10) on the
// screen; null when no window came.
HWND StartEditor(wt::Process* process);

// A click in the middle of a control of the editor, or `fromBottom` pixels above its bottom edge.
bool ClickControl(HWND editor, int id, int fromBottom = -1);
// A click of `button` ("1" left, "3" right) in the middle of a window.
bool ClickWindow(HWND window, const char* button = "1");

// Records `key` on the editor's panel `panel` as a user does: a click on the panel starts its
// recording; the key, then Pause, closes it, and the wait for the idle stop gives the keyboard
// back.
void RecordKey(HWND editor, int panel, const char* key);
