// Skinned labels: vertical placement of their centred, word-wrapped text.
#pragma once

#include "editor/skin/skin_geometry.h"

// The label's text box for a one-line text size (textWidth, textHeight): one line is centred
// vertically; a text that needs the width minus 10 pixels or more is placed as two lines. The box
// is narrowed by 5 pixels on each side.
PixelRect PlaceLabelText(const PixelRect& item, int textWidth, int textHeight);

// The part of a label of `style` (1 to 3) that its text may take: the message area's (style 1)
// keeps off the lighter band along the top of its picture and the edge along its foot (rows 12
// and 49 of the picture's 54, at every scale); the others, the whole item.
PixelRect LabelTextRoom(int style, const PixelRect& item);

// How far below a skinned button's top its caption of `textHeight` (wrapped) starts: centred in
// the item's height, never above the top.
int CaptionTopOffset(int itemHeight, int textHeight);

// A heading's one line keeps half the item's height clear at each end, where its picture rounds
// off; a longer text gets a smaller font.
bool HeadingLineFits(const PixelRect& item, int lineWidth);
