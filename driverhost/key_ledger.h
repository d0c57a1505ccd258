// What the keyboard input took of the forced keys, so that no key is left down when it refuses
// some. The input takes the events of one call in order and says how many; it refuses them
// without telling why when the window in front belongs to a program of a higher integrity level
// or while a secure desktop (a UAC prompt, the lock screen) is up.
// - A key-down it did not take leaves the key up: its key-up is not sent.
// - A key-up it did not take leaves the key down: the key-up is owed and sent again until it is
//   taken: at the following ticks while they run (every tick at first, then every
//   kSlowRetryTicks-th), and by SendOwed while the tick thread sleeps (driverhost/tick_need.h).
// Keys are told apart by make code and extended flag.
//
// What the input is left holding is told to the host's held-input tracker
// (driverhost/held_input_tracker.h) before a pass whose keys go down (those keys among it) and
// after each call, so that a host that dies leaves a record of what to release.
#pragma once

#include <cstdint>

#include "common/held_input.h"
#include "driverhost/held_input_tracker.h"
#include "driverhost/key_pass.h"

// Where forced keys go besides the log (the real keyboard input).
class KeyOutput {
 public:
  // Sends `count` (at most kMaxPassBytes) events in one call, in order; returns how many were
  // taken: the first that many.
  virtual std::uint32_t Send(const ForcedKeyEvent* events, std::uint32_t count) = 0;

 protected:
  ~KeyOutput() = default;
};

class KeyLedger {
 public:
  // Owed key-ups are sent at every tick for this many ticks, then at every kSlowRetryTicks-th:
  // a lock screen may stay up for hours.
  static constexpr std::uint32_t kFastRetryTicks = 50;
  static constexpr std::uint32_t kSlowRetryTicks = 50;

  // One pass of the driver: sends its events but the key-ups of keys that are not down. Returns
  // the number of bytes of `codes`-form (0xE0 prefix included) that the input did not take,
  // key-ups left out counted among them.
  std::uint32_t Pass(KeyOutput& out, const ForcedKeyEvent* events, std::uint32_t count);
  // One tick: sends the owed key-ups again when their turn has come.
  void Tick(KeyOutput& out);
  // Sends the owed key-ups again now, whatever the pace (the host is stopping).
  void SendOwed(KeyOutput& out);
  bool owed() const { return owedCount_ != 0; }
  // Null: nobody is told.
  void SetHeld(HeldInputTracker* held) { held_ = held; }
  bool down(const ForcedKeyEvent& key) const { return (state_[Index(key)] & kDown) != 0; }

 private:
  static constexpr std::uint8_t kDown = 1;  // taken down, no key-up taken since
  static constexpr std::uint8_t kOwed = 2;  // its key-up was refused
  static std::uint32_t Index(const ForcedKeyEvent& key) {
    return (key.scanCode & 0x7Fu) | (key.extended ? 0x80u : 0u);
  }
  // Records what the input took of `sent` and returns the number of events taken.
  std::uint32_t Record(const ForcedKeyEvent* sent, std::uint32_t count, std::uint32_t taken);
  void SetState(std::uint32_t index, std::uint8_t state);
  HeldInput Down() const;

  std::uint8_t state_[256] = {};
  std::uint32_t owedCount_ = 0;
  std::uint32_t retries_ = 0;  // ticks with key-ups owed since the last one was taken
  HeldInputTracker* held_ = nullptr;
};
