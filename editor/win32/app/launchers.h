// Programs the editor starts: the user's guide, the calibration applet and the web page.
#pragma once

// Opens the installed guide page in the user's browser at the section `anchor`; nothing is
// reported when no browser starts.
void OpenGuide(const char* anchor);
// Starts the game-controller applet, or its other name when the first start fails.
void StartCalibration();
// Opens the configured web page (setting "WebPage", else the default address).
void OpenWebPage();
