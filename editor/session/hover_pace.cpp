#include "editor/session/hover_pace.h"

namespace {

// The client and non-client pointer messages, as the window system numbers them.
constexpr unsigned kFirstClientPointer = 0x0200;     // WM_MOUSEMOVE
constexpr unsigned kLastClientPointer = 0x020E;      // WM_MOUSEHWHEEL
constexpr unsigned kFirstNonClientPointer = 0x00A0;  // WM_NCMOUSEMOVE
constexpr unsigned kLastNonClientPointer = 0x00AD;   // WM_NCXBUTTONDBLCLK

}  // namespace

bool IsPointerMessage(unsigned message) {
  return (message >= kFirstClientPointer && message <= kLastClientPointer) ||
         (message >= kFirstNonClientPointer && message <= kLastNonClientPointer);
}

bool HoverPace::AskNow() {
  if (woken_ || ++quietTicks_ >= kHoverAskEvery) {
    woken_ = false;
    quietTicks_ = 0;
    return true;
  }
  return false;
}
