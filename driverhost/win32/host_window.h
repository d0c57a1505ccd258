// The host's one window: hidden unless asked for, it is how the host is ended (WM_CLOSE), and when
// shown it is a controller source of four buttons and four axis sliders. A timer also reads a real
// joystick through joyGetPosEx where one is present.
#pragma once

#include <windows.h>

#include "driverhost/driver_host.h"

inline constexpr char kHostWindowClass[] = "T63JOY_DriverHost";

// Creates the window (shown with `show`); nullptr on failure. The window posts WM_QUIT when closed.
HWND CreateHostWindow(HINSTANCE instance, DriverHost* host, bool show);
