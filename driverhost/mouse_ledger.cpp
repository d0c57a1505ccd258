/*
 * Turns a mouse action into button and wheel events, sends them, and tracks in two bit masks what
 * is down and which releases are owed. Pass does the bookkeeping; SendOwed goes through it again
 * for the owed buttons, when Tick or the host asks. An owed button stays in down_, which gets its
 * release past the filter in Pass.
 */
#include "driverhost/mouse_ledger.h"

#include "common/held_input.h"
#include "common/timed_macro.h"

// The record names the buttons by the same bits as the macros' steps.
static_assert(kHeldMouseLeft == kMouseLeft && kHeldMouseRight == kMouseRight &&
              kHeldMouseMiddle == kMouseMiddle && kHeldMouseX1 == kMouseBack &&
              kHeldMouseX2 == kMouseForward && kHeldMouseMask == kMouseButtonMask);

std::uint32_t TranslateMouseAction(const MouseAction& action, ForcedMouseEvent* events) {
  std::uint32_t n = 0;
  // Shifting out the top bit gives 0, which would pass the mask test forever; the first test ends
  // the loop there.
  for (std::uint8_t bit = 1; bit != 0 && bit <= kMouseButtonMask;
       bit = static_cast<std::uint8_t>(bit << 1)) {
    if ((action.release & bit) != 0) {
      events[n++] = {bit, true, 0};
    }
  }
  for (std::uint8_t bit = 1; bit != 0 && bit <= kMouseButtonMask;
       bit = static_cast<std::uint8_t>(bit << 1)) {
    if ((action.press & bit) != 0) {
      events[n++] = {bit, false, 0};
    }
  }
  if (action.wheel != 0) {
    events[n++] = {0, false, action.wheel};
  }
  return n;
}

std::uint32_t MouseLedger::Pass(MouseOutput& out, const MouseAction& action) {
  // A button both released and pressed gives two events, hence room for five of each and the
  // wheel.
  ForcedMouseEvent all[2 * 5 + 1];
  const std::uint32_t count = TranslateMouseAction(action, all);
  ForcedMouseEvent sent[2 * 5 + 1];
  std::uint32_t n = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (!all[i].up || (down_ & all[i].button) != 0) {
      sent[n++] = all[i];
    }
  }
  // Withheld releases do not count as refused, so an action of nothing else returns 0.
  if (n == 0) {
    return 0;
  }
  if (held_ != nullptr) {
    HeldInput goingDown;
    for (std::uint32_t i = 0; i < n; ++i) {
      if (!sent[i].up) {
        goingDown.mouseButtons |= sent[i].button;
      }
    }
    held_->Ahead(goingDown);
  }
  std::uint32_t taken = out.Send(sent, n);
  taken = taken < n ? taken : n;
  // With buttons 1 and 2 down and both released, one event taken leaves down_ and owed_ at 2, and
  // the result is 1.
  for (std::uint32_t i = 0; i < n; ++i) {
    const std::uint8_t bit = sent[i].button;
    if (bit == 0) {
      continue;  // a turn of the wheel not taken is gone; nothing stays down
    }
    if (i < taken) {
      if (sent[i].up) {
        down_ = static_cast<std::uint8_t>(down_ & ~bit);
        owed_ = static_cast<std::uint8_t>(owed_ & ~bit);
        retries_ = 0;
      } else {
        down_ = static_cast<std::uint8_t>(down_ | bit);
      }
    } else if (sent[i].up) {
      owed_ = static_cast<std::uint8_t>(owed_ | bit);
    }
  }
  if (held_ != nullptr) {
    held_->MouseButtons(down_);
  }
  return taken == n ? 0 : 1;
}

void MouseLedger::Tick(MouseOutput& out) {
  if (owed_ == 0) {
    return;
  }
  ++retries_;
  // Without a taken release to reset the count, 51 to 99 send nothing and 100 sends again.
  if (retries_ <= kFastRetryTicks || (retries_ - kFastRetryTicks) % kSlowRetryTicks == 0) {
    SendOwed(out);
  }
}

void MouseLedger::SendOwed(MouseOutput& out) {
  if (owed_ != 0) {
    Pass(out, {0, owed_, 0, 0});
  }
}
