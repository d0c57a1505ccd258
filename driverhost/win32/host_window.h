// The host's one window: hidden unless asked for, it is how the host is ended (WM_CLOSE), and when
// shown it is a controller source of four buttons and four axis sliders, and shows the controller
// state whichever source set it (a real joystick is read by the joystick thread).
#pragma once

#include <windows.h>

#include "common/names.h"  // kHostWindowClass
#include "driverhost/driver_host.h"
#include "driverhost/win32/joystick_thread.h"

// Creates the window (shown with `show`); nullptr on failure. The window posts WM_QUIT when closed.
// `joystick` (may be null) tells the status line about a real joystick.
HWND CreateHostWindow(HINSTANCE instance, DriverHost* host, const JoystickThread* joystick,
                      bool show);
