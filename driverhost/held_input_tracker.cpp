/*
 * Keeps what is held apart from what the sink last heard; `Ahead` widens only the latter, so the
 * next `Keys` or `MouseButtons` call tells the sink again if a press was not taken.
 */
#include "driverhost/held_input_tracker.h"

void HeldInputTracker::SetSink(HeldInputSink* sink) {
  sink_ = sink;
  told_ = {};
  Tell(held_);
}

void HeldInputTracker::Tell(const HeldInput& held) {
  if (sink_ != nullptr && !(held == told_)) {
    told_ = held;
    sink_->Held(held);
  }
}

void HeldInputTracker::Ahead(const HeldInput& goingDown) {
  if (!told_.Covers(goingDown)) {
    HeldInput ahead = held_;
    ahead.Add(goingDown);
    Tell(ahead);
  }
}

void HeldInputTracker::Keys(const HeldInput& keys) {
  const std::uint32_t mouse = held_.mouseButtons;
  held_ = keys;
  held_.mouseButtons = mouse;
  Tell(held_);
}

void HeldInputTracker::MouseButtons(std::uint32_t buttons) {
  held_.mouseButtons = buttons & kHeldMouseMask;
  Tell(held_);
}
