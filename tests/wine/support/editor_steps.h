// What the editor's Wine tests share: the language setting and pictures of one window.
#pragma once

#include <windows.h>

#include <string>

// Sets the registry value "Language" that every later load reads.
void SetLanguage(DWORD language);

// A screenshot of the display, with the window's screen rectangle saved beside it as
// shots/<name>.rect ("left top width height") for cropping; with `over`, the rectangle holds what
// lies over the window too (a popup menu).
bool ShootWindow(const std::string& name, HWND window, HWND over = nullptr);
