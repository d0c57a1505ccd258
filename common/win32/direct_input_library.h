// DirectInput 8 from the system folder's dinput8.dll, loaded at the first call and kept for the
// life of the process. Not imported: an import is looked for in the program's folder first.
#pragma once

#include <windows.h>

#ifndef DIRECTINPUT_VERSION
#define DIRECTINPUT_VERSION 0x0800
#endif
#include <dinput.h>

// A new DirectInput object, the caller's to release; null when DirectInput is not there.
IDirectInput8A* CreateDirectInput();
