// Button panels: the text they show, their width from that text, and where the text goes.
#pragma once

#include "common/profile_file.h"
#include "editor/skin/skin_geometry.h"

// What a panel shows for an assignment with an empty text.
inline constexpr char kNoneText[] = "None ";

// Left panels (buttons 1-3) keep their right edge and grow left; right panels keep their left edge.
enum class PanelSide { kLeft, kRight };

// The width of the widest panel of one class, taken from the first panel fitted in the run.
class PanelFullWidth {
 public:
  // Returns the class's full width, taking `windowWidth` when none has been taken yet.
  int Take(int windowWidth);
  // The display's scale changed: the next Take takes the width again.
  void Forget() { taken_ = false; }

 private:
  bool taken_ = false;
  int width_ = 0;
};

// Puts "None " into an assignment whose text is empty.
void ApplyNoneRule(ButtonAssignment& assignment);

// The shown text: the assignment text without its last byte (the separator blank). A text that
// fills all 256 bytes without a terminator is read as its first 255 bytes.
void ShownPanelText(const ButtonAssignment& assignment, char (&shown)[kKeyTextBytes]);

// The shown text of a panel whose button does more than tap: the mode's mark (the language's,
// e.g. "(hold)" or "(repeat 100)") after a blank, at its end, where a long text that is
// right-aligned keeps it in view. A text too long for both loses its own end, never the mark.
void AppendHoldMark(char (&shown)[kKeyTextBytes], const char* mark);

// A panel is never narrower than this share of its full width (two fifths: "None" at every
// scale), so that a short text such as "X" still leaves a box a click finds.
int PanelMinimumWidth(int fullWidth);

// The panel's window rectangle after fitting a text of size (textWidth, textHeight).
PixelRect FitPanelRect(PanelSide side, const PixelRect& window, int fullWidth, int textWidth,
                       int textHeight);

// The band of the controller picture a panel can cover at its full width, in panel client
// coordinates.
PixelRect PanelStrip(PanelSide side, const PixelRect& client, int fullWidth);

// Where and how a panel draws its text: centred when it fits, else right-aligned in a narrowed
// box so that its end stays visible.
struct PanelTextPlacement {
  PixelRect box;
  bool rightAligned;
};

PanelTextPlacement PlacePanelText(const PixelRect& item, int textWidth);
