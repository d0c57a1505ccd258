// What the mouse input took of a timed macro's mouse actions, so that no button is left down when
// it refuses some: as the key ledger does for keys (driverhost/key_ledger.h), a press it did not
// take leaves the button up (its release is not sent), and a release it did not take is owed and
// sent again until taken, at the same pace. The buttons down are told to the host's held-input
// tracker (driverhost/held_input_tracker.h) as the keys are: those a call may press before it,
// and what is down after every call.
#pragma once

#include <cstdint>

#include "driver/platform.h"
#include "driverhost/held_input_tracker.h"

// One mouse event as the input takes it: a button (one of the step's mouse bits) down or up, or
// the wheel turned by notches.
struct ForcedMouseEvent {
  std::uint8_t button;  // 0 for a wheel event
  bool up;
  std::int8_t wheel;
  bool operator==(const ForcedMouseEvent&) const = default;
};

inline constexpr std::uint32_t kMaxMouseEvents = 6;  // five buttons and the wheel

// Where forced mouse events go (the real mouse input).
class MouseOutput {
 public:
  // Sends `count` events in one call, in order; returns how many were taken: the first that many.
  virtual std::uint32_t Send(const ForcedMouseEvent* events, std::uint32_t count) = 0;

 protected:
  ~MouseOutput() = default;
};

// The events of one action: releases, then presses, then the wheel, each button low bit first.
std::uint32_t TranslateMouseAction(const MouseAction& action, ForcedMouseEvent* events);

class MouseLedger {
 public:
  static constexpr std::uint32_t kFastRetryTicks = 50;
  static constexpr std::uint32_t kSlowRetryTicks = 50;

  // One action of the driver: sends its events but the releases of buttons that are not down.
  // Returns 0 when the input took all that was sent, else 1.
  std::uint32_t Pass(MouseOutput& out, const MouseAction& action);
  // One tick: sends the owed releases again when their turn has come.
  void Tick(MouseOutput& out);
  // Sends the owed releases again now (the host is stopping, or the input may take them again).
  void SendOwed(MouseOutput& out);
  bool owed() const { return owed_ != 0; }
  // Buttons taken down and not taken up since (owed ones among them).
  std::uint8_t down() const { return down_; }
  // Null: nobody is told.
  void SetHeld(HeldInputTracker* held) { held_ = held; }

 private:
  std::uint8_t down_ = 0;
  std::uint8_t owed_ = 0;
  std::uint32_t retries_ = 0;
  HeldInputTracker* held_ = nullptr;
};
