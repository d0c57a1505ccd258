// Drives a modal dialog from inside its own loop: each step runs on a timer tick of the UI thread
// while the dialog (and any dialog it opens) is running; after the last step the dialog ends.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/win32/framework/dialog.h"

using Step = std::function<void()>;

// Runs `dialog` modally with the steps and returns DoModal's result. Steps that fail may end the
// run early with EndModalSteps.
INT_PTR RunWithSteps(CDialog& dialog, std::vector<Step> steps, UINT periodMs = 150);
void EndModalSteps();

// Sets the registry value "Language" that every later load reads.
void SetLanguage(DWORD language);

// A screenshot of the display, with the window's screen rectangle saved beside it as
// shots/<name>.rect ("left top width height") for cropping.
bool ShootWindow(const std::string& name, HWND window);

// Lets the window system finish painting before a picture is taken.
void PumpFor(DWORD milliseconds);
