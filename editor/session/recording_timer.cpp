/*
 * Blinks the prompt and finds an idle recording through a mark that OnRecordUpdate clears between
 * two checks.
 */
#include "editor/session/recording_timer.h"

RecordingTick RecordingTimer::Tick(std::int32_t selectedPanel, std::int32_t& recordIdle) {
  RecordingTick tick;
  if (!seenAny_) {
    seenAny_ = true;
    seenPanel_ = selectedPanel;
  }
  if (selectedPanel != seenPanel_) {
    counter_ = 0;
    seenPanel_ = selectedPanel;
  } else if (counter_ == kIdleCheckEvery) {
    // On a fresh timer with the mark clear, one panel and no keys, tick 7 sets the mark and tick
    // 13 stops.
    counter_ = 0;
    if (recordIdle == 1) {
      recordIdle = 0;
      tick.stop = true;
      return tick;
    }
    recordIdle = 1;
  }
  blink_ = blink_ == 0 ? 1 : 0;
  tick.showPrompt = blink_ == 1;
  ++counter_;
  return tick;
}
