// How wide the controller list's entries are: an icon view wraps each entry's text to the entry's
// width and shows at most two lines of an entry that has no focus ("Xbox controller 2 (not
// connected)" would end in dots). The narrowest of the system's width, half the list's and the
// whole list's at which every text takes at most two lines; the whole list's when none is.
#pragma once

#include <functional>

// `linesAt(width)`: the most lines any entry's text takes when broken at the words to `width`
// pixels, the entry's width less the control's margin `labelMargin`.
int ChooseEntryWidth(int systemWidth, int listWidth, int labelMargin,
                     const std::function<int(int)>& linesAt);
