// What the editor's Wine tests share: the language setting, pictures of one window and the values
// the editor publishes.
#pragma once

#include <windows.h>

#include <string>

// Sets the registry value "Language" that every later load reads.
void SetLanguage(DWORD language);

// A screenshot of the display, with the window's screen rectangle saved beside it as
// shots/<name>.rect ("left top width height") for cropping; with `over`, the rectangle holds what
// lies over the window too (a popup menu).
bool ShootWindow(const std::string& name, HWND window, HWND over = nullptr);

// The value `name` of the settings key in HKEY_CURRENT_USER as its bytes; empty when it is missing.
std::string PublishedValue(const char* name);
