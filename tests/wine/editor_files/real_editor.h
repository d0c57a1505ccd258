// Driving the installed editor program (kelmar.exe) from outside, as a user would: its settings
// imported, clicks on its controls.
#pragma once

#include <windows.h>

// Imports "settings.reg" of the installation (the sample's remembered game and player).
bool ImportSettings();

// A click in the middle of a control of the editor, or `fromBottom` pixels above its bottom edge.
bool ClickControl(HWND editor, int id, int fromBottom = -1);
