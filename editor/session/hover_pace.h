// Timer 2 (every 100 ms) shows the help of what the pointer is over. Asking the window system where
// the pointer is costs a round trip each time, so it is asked only when the answer may be new: a
// pointer moving over the editor's windows sends them mouse messages; one that rests, or moves over
// other programs' windows, sends none, and is then asked for every fifth tick, in time to see it
// leave.
#pragma once

inline constexpr int kHoverAskEvery = 5;

// Whether a window message is one the pointer sends to the window it moves or clicks over.
bool IsPointerMessage(unsigned message);

class HoverPace {
 public:
  // A pointer message reached one of the editor's windows, or what the pointer is over was
  // forgotten: the next tick asks.
  void Wake() { woken_ = true; }
  // One tick: true when the pointer's position is to be asked now.
  bool AskNow();

 private:
  bool woken_ = true;  // the first tick asks
  int quietTicks_ = 0;
};
