// The pointer as a user moves it, for the tests that drive windows of their own thread: a real
// click at a point, the middle of a window, and the visible window of a class.
#pragma once

#include <windows.h>

// Moves the pointer to `at` and clicks `button` ("1" left, "3" right) there with xdotool.
bool ClickAt(POINT at, const char* button = "1");

// The middle of the window on the screen.
POINT CentreOf(HWND window);

// The first visible top-level window of this thread whose class is `className`, or null.
HWND ThreadWindow(const char* className);
