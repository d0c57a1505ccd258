// Programs the editor starts: the help viewer, the calibration applet and the web page.
#pragma once

// Starts the help viewer on a help file of the installation directory; nothing is reported.
void StartHelpViewer(const char* installDir, const char* helpFile);
// Starts the game-controller applet, or its other name when the first start fails.
void StartCalibration();
// Opens the configured web page (setting "WebPage", else the default address).
void OpenWebPage();
