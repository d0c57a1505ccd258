// Programs the editor starts: the user's guide, the calibration applet and the web page.
#pragma once

#include <string>

// The installed guide page's full file name.
std::wstring GuidePagePath();
// Opens the installed guide page in the user's browser at the section `anchor`, as the signed-in
// user; false when no browser or other program for the page started.
bool OpenGuide(const char* anchor);
// Starts the game-controller applet, or its other name when the first start fails.
void StartCalibration();
// Opens the configured web page (setting "WebPage", else the default address).
void OpenWebPage();
