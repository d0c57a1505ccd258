// Drives a modal dialog the way a user does: the dialog runs on the test's thread, while a second
// thread waits for its windows, types and clicks with xdotool, and reads what they show.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/wine/support/editor_steps.h"

// Runs `modal` (which shows a modal dialog and returns when it ends) while `drive` runs on another
// thread. When `drive` returns and the window titled `title` is still open, it is cancelled, so a
// failed step cannot leave the test waiting.
void RunDriven(const std::function<void()>& modal, const std::function<void()>& drive,
               const std::string& title);

// The first top-level dialog window of this process titled `title`, waiting up to `timeoutMs`.
HWND WaitForDialog(const std::string& title, DWORD timeoutMs = 10000);
// Gives the window the keyboard focus, as a click on it would.
bool FocusWindow(HWND window);
// Types the text, then presses the keys (xdotool key names), into the window.
bool TypeInto(HWND window, const std::string& text, const std::vector<std::string>& keys);

std::string Text(HWND window);
// The items of a combo box's list, in list order.
std::vector<std::string> ComboItems(HWND combo);
// The text of a message box (its static text control).
std::string MessageBoxText(HWND box);
