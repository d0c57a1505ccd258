/*
 * Works out the text a button panel shows, the width the panel takes for it and where the text
 * goes inside. Only PanelFullWidth keeps state; the other functions compute from their arguments.
 * FitPanelRect sizes the window from a measured text, and PlacePanelText right-aligns a text its
 * box cannot hold.
 */
#include "editor/skin/panel_layout.h"

#include <cstring>

int PanelFullWidth::Take(int windowWidth) {
  if (!taken_) {
    width_ = windowWidth;
    taken_ = true;
  }
  return width_;
}

void ApplyNoneRule(ButtonAssignment& assignment) {
  if (assignment.text[0] == '\0') {
    // The trailing blank copied here is the byte ShownPanelText drops; sizeof brings the
    // terminator along.
    std::memcpy(assignment.text, kNoneText, sizeof kNoneText);
  }
}

void ShownPanelText(const ButtonAssignment& assignment, char (&shown)[kKeyTextBytes]) {
  std::size_t length = strnlen(assignment.text, kKeyTextBytes);
  if (length == kKeyTextBytes) {
    length = kKeyTextBytes - 1;
  }
  const std::size_t kept = length == 0 ? 0 : length - 1;
  std::memcpy(shown, assignment.text, kept);
  shown[kept] = '\0';
}

void AppendHoldMark(char (&shown)[kKeyTextBytes], const char* mark) {
  const std::size_t markLength = strnlen(mark, kKeyTextBytes - 2);
  std::size_t length = strnlen(shown, kKeyTextBytes - 1);
  // With 256 bytes and the mark "(hold)" room is 248: the blank goes to byte 248, the mark to 249
  // through 254, the NUL to 255.
  const std::size_t room = kKeyTextBytes - 1 - markLength - 1;  // for the blank, the mark, the NUL
  if (length > room) {
    length = room;
  }
  shown[length] = ' ';
  std::memcpy(shown + length + 1, mark, markLength);
  shown[length + 1 + markLength] = '\0';
}

int PanelMinimumWidth(int fullWidth) {
  return fullWidth * 2 / 5;
}

PixelRect FitPanelRect(PanelSide side, const PixelRect& window, int fullWidth, int textWidth,
                       int textHeight) {
  // With a full width of 100, a text of 60 gives 65, one of 95 or more gives 100, and one of 10
  // gives 15, which the minimum raises to 40.
  int width = textWidth < fullWidth - 5 ? textWidth + 5 : fullWidth;
  if (width < PanelMinimumWidth(fullWidth)) {
    width = PanelMinimumWidth(fullWidth);
  }
  PixelRect fitted = window;
  if (side == PanelSide::kLeft) {
    fitted.left = fitted.right - width;
  } else {
    fitted.right = fitted.left + width;
  }
  fitted.bottom = fitted.top + textHeight + 3;
  return fitted;
}

PixelRect PanelStrip(PanelSide side, const PixelRect& client, int fullWidth) {
  PixelRect strip = client;
  if (side == PanelSide::kLeft) {
    strip.left = strip.right - fullWidth;
  } else {
    strip.right = strip.left + fullWidth;
  }
  return strip;
}

PanelTextPlacement PlacePanelText(const PixelRect& item, int textWidth) {
  PanelTextPlacement placement{item, false};
  placement.box.top += 1;
  if (textWidth >= placement.box.Width()) {
    placement.box.right -= 2;
    placement.box.left += 3;
    placement.rightAligned = true;
  }
  return placement;
}
