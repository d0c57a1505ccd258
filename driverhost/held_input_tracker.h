// What the host's input holds, keys and mouse buttons together, and what the held-input sink
// (common/held_input.h) was last told of it: the one owner of the record. The key ledger and the
// mouse ledger each tell it their part, before a call that may put something down and after every
// call, so that the record holds everything before it goes down and exactly what is down after.
#pragma once

#include <cstdint>

#include "common/held_input.h"

class HeldInputTracker {
 public:
  // Null: nobody is told. A new sink is told what is held already.
  void SetSink(HeldInputSink* sink);
  // Keys and buttons a call may put down: the sink is told them beside what is held, unless it
  // was told them already (a call of releases only tells nothing ahead).
  void Ahead(const HeldInput& goingDown);
  // After a call: the keys the keyboard input holds (their mouse part is ignored) ...
  void Keys(const HeldInput& keys);
  // ... and the mouse buttons the mouse input holds (kHeldMouse* bits).
  void MouseButtons(std::uint32_t buttons);
  const HeldInput& held() const { return held_; }

 private:
  // Tells the sink `held` when it differs from what it was told last.
  void Tell(const HeldInput& held);

  HeldInputSink* sink_ = nullptr;
  HeldInput held_;  // what the inputs hold, as the ledgers last said
  HeldInput told_;  // what the sink was told last
};
