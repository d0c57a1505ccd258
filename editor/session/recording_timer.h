// Timer 1 of a recording (every 200 ms): the blinking prompt, and the idle stop at the first
// check (every sixth tick) that finds no key since the check before. Its counter, blink flag and
// remembered panel live for the whole run, as the recordings of a run share them.
#pragma once

#include <cstdint>

inline constexpr unsigned kRecordingTickMs = 200;
inline constexpr int kIdleCheckEvery = 6;

struct RecordingTick {
  bool stop = false;        // end the recording now (no blink, no default processing)
  bool showPrompt = false;  // else the message area shows the empty text
};

class RecordingTimer {
 public:
  // One tick. `recordIdle` is the window's mark that no key came since the last check; the
  // tick sets it at a check and clears it when it stops the recording.
  RecordingTick Tick(std::int32_t selectedPanel, std::int32_t& recordIdle);

 private:
  bool seenAny_ = false;
  std::int32_t seenPanel_ = 0;
  int counter_ = 0;
  int blink_ = 0;
};
