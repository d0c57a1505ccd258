// Drives a modal dialog from inside its own loop: each step runs on a timer tick of the UI thread
// while the dialog (and any dialog it opens) is running; after the last step the dialog ends.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "common/profile_file.h"
#include "editor/win32/framework/dialog.h"
#include "tests/wine/support/editor_steps.h"
#include "tests/wine/support/fake_driver.h"

class CMainDialog;

using Step = std::function<void()>;

// Runs `dialog` modally with the steps and returns DoModal's result. Steps that fail may end the
// run early with EndModalSteps.
INT_PTR RunWithSteps(CDialog& dialog, std::vector<Step> steps, UINT periodMs = 150);
void EndModalSteps();
// For a step waiting on the window: false (and the step runs again at the next tick, up to 40
// times) until `condition` holds; then true. A step returns when this says false:
//   if (!RepeatStepUntil(OpenMenu() != nullptr)) return;
bool RepeatStepUntil(bool condition);

// The driver the main window finds at start-up: serving from the first call on. Stop it to start
// the window without a driver (and Start it again after).
FakeDriver& TestDriver();

// Lets the window system finish painting before a picture is taken.
void PumpFor(DWORD milliseconds);

// Runs the window's own loop (its keyboard filter first) for a while, without the test's steps.
void PumpDialogFor(CDialog& dialog, DWORD milliseconds);

// The game and player the editor selects at its start (registry values CurrentGame and
// CurrentPlayer).
void SetSelection(const char* game, const char* player);

// The line the main window's message area shows now.
std::string MessageAreaText(CMainDialog& dialog);

// Doom's player Ann with "None " on every button, for a test to give its keys before writing it.
ProfileFile PlayerAnn();
// Writes `file` as Doom's player Ann in the user's folder ("profile\Doom\Ann.vpr").
void WriteDoomAnn(const ProfileFile& file);
