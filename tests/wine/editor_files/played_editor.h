// The installed programs over the sample installation as the tests that make a choice in the
// editor, save it and play it through the driver host start them.
#pragma once

#include <windows.h>

#include "tests/wine/support/wine_test.h"

// The settings imported; the driver host (with its control pipe), the agent and the editor started
// into the three processes, the editor's window at (10, 10) with Ann, the item above the
// remembered Bob, selected. Null (and the failure reported) when a program did not start.
HWND StartEditorOnAnn(wt::Process& host, wt::Process& agent, wt::Process& editorProcess);
