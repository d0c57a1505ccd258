// Small rules of the main window that need no window: the panel a controller button picks, the
// hover text of a control, the scrolling title.
#pragma once

#include <cstdint>

// The panel (1-6) of the controller button when exactly one of buttons 1 to 6 is down, else 0.
int PanelForButtons(std::uint32_t buttons);

inline constexpr int kGameTreeControl = 314;

// The base ID of the text the message area shows while the cursor is over `controlId` (0 when
// over no control of the window).
int HoverTextFor(int controlId);

// The panel (1-6) that `controlId` is, else 0: over a panel whose keys do not show whole, the hover
// help shows them.
int PanelOfControl(int controlId);

// Moves the first character to the end; an empty text stays empty.
void RotateTitle(char* text);
