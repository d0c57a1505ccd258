/*
 * Fixed rules of the main window that need no window to run: which panel a button mask or a
 * control stands for, which help text a control shows, and how the title scrolls.
 */
#include "editor/session/window_rules.h"

#include <cstring>

namespace {

// Control and text IDs of the main window (the resource script uses the same numbers).
constexpr int kFileButton = 301, kEditButton = 302, kHelpButton = 303, kMinimizeButton = 304,
              kCloseButton = 305, kGameTree = kGameTreeControl, kControllerList = 315,
              kFirstPanel = 317, kLastPanel = 322;
constexpr int kTextWelcome = 5, kTextFile = 6, kTextEdit = 7, kTextMinimize = 8, kTextClose = 9,
              kTextHelp = 10, kTextControllerList = 11, kTextGameTree = 12, kTextPanels = 15;

}  // namespace

// Exactly one bit must be set: 4 gives panel 3 and 32 gives panel 6, while 3 (two buttons at once)
// and 0 give 0.
int PanelForButtons(std::uint32_t buttons) {
  for (int panel = 1; panel <= 6; ++panel) {
    if (buttons == (1u << (panel - 1))) {
      return panel;
    }
  }
  return 0;
}

int HoverTextFor(int controlId) {
  switch (controlId) {
    case kFileButton:
      return kTextFile;
    case kEditButton:
      return kTextEdit;
    case kHelpButton:
      return kTextHelp;
    case kMinimizeButton:
      return kTextMinimize;
    case kCloseButton:
      return kTextClose;
    case kControllerList:
      return kTextControllerList;
    case kGameTree:
      return kTextGameTree;
    default:
      return (controlId >= kFirstPanel && controlId <= kLastPanel) ? kTextPanels : kTextWelcome;
  }
}

int PanelOfControl(int controlId) {
  // Panels count from 1, so 317 gives 1 and 322 gives 6, leaving 0 free for any other control.
  return controlId >= kFirstPanel && controlId <= kLastPanel ? controlId - kFirstPanel + 1 : 0;
}

void RotateTitle(char* text) {
  const std::size_t length = std::strlen(text);
  // Also keeps length - 1 from wrapping round on an empty text.
  if (length < 2) {
    return;
  }
  const char first = text[0];
  // The ranges overlap, hence memmove. The closing NUL is not moved: "abc" becomes "bca" in the
  // same buffer.
  std::memmove(text, text + 1, length - 1);
  text[length - 1] = first;
}
