// Whether a text shows whole in the control that draws it, from the sizes the platform measured
// in the control's font. Every rule follows how that control lays its text out.
#pragma once

#include "editor/skin/skin_geometry.h"

// A measured text: its width and height in pixels.
struct TextExtent {
  int width;
  int height;
};

// A skinned label: `oneLine` is the whole text measured as one line, `wrapped` the text broken at
// the words to the width of the label's text box (the item less 5 pixels a side). Placed as the
// label places it, no line may stick out of the item or past the box.
bool LabelTextFits(const PixelRect& item, TextExtent oneLine, TextExtent wrapped);

// A skinned button's caption, broken at the words to the item's width less 2 pixels: it is drawn
// 2 pixels right and down while pushed, and must show whole in both states.
bool ButtonCaptionFits(const PixelRect& item, TextExtent wrapped);

// A button panel's shown text, measured as one line: narrower than the panel's full width less
// its 5 pixels of margin, else the panel draws it right-aligned and cuts its beginning.
bool PanelTextFits(int fullWidth, TextExtent shown);

// A static text of a dialog, broken at the words to the control's width.
bool StaticTextFits(const PixelRect& client, TextExtent wrapped);

// A push button of a dialog: one line, with room for its edges (2 pixels a side).
bool PushButtonTextFits(const PixelRect& client, TextExtent oneLine);
