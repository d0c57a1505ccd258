// What a button does with its macro while it is pressed, for the buttons as pressed (set 0) and
// with the shift input held (set 1): tap (once per press, repeating after the repeat delay while
// held), hold the last chord while held, repeat at a set interval while held, or toggle: the first
// press holds the last chord, or starts repeating, until the next press of that button.
//
// Kept in the side data beside the ten-step records (common/macro_side_data.h). Where none is
// written, set 0's modes come from the hold choices of earlier versions (a ".hold" file or
// "HoldButtons": a holding button is kHold, every other kTap) and set 1 taps.
#pragma once

#include <cstdint>

#include "common/timed_macro.h"

enum class ButtonMode : std::uint8_t {
  kTap = 0,
  kHold = 1,
  kRepeat = 2,        // played again every interval while held
  kToggleHold = 3,    // the last chord down from one press to the next
  kToggleRepeat = 4,  // played every interval from one press to the next
};
inline constexpr std::uint8_t kLastButtonMode = 4;

inline constexpr int kButtonSets = 2;  // set 0: as pressed; set 1: with the shift input held
inline constexpr std::uint32_t kMinRepeatMs = 25;
inline constexpr std::uint32_t kMaxRepeatMs = 5000;
inline constexpr std::uint32_t kDefaultRepeatMs = 100;

struct ButtonModeEntry {
  std::uint8_t mode;           // a ButtonMode
  std::uint8_t reserved;       // 0
  std::uint8_t intervalMs[2];  // little-endian; 0 or kMinRepeatMs..kMaxRepeatMs, the latter for
                               // the two repeating modes
};
static_assert(sizeof(ButtonModeEntry) == 4);

struct ButtonModes {
  ButtonModeEntry entry[kButtonSets][kTimedButtons];
};
static_assert(sizeof(ButtonModes) == 48);

inline ButtonMode ModeOf(const ButtonModeEntry& e) {
  return static_cast<ButtonMode>(e.mode);
}
inline std::uint32_t IntervalMsOf(const ButtonModeEntry& e) {
  return std::uint32_t{e.intervalMs[0]} | std::uint32_t{e.intervalMs[1]} << 8;
}
inline bool ModeRepeats(ButtonMode m) {
  return m == ButtonMode::kRepeat || m == ButtonMode::kToggleRepeat;
}
inline bool ModeToggles(ButtonMode m) {
  return m == ButtonMode::kToggleHold || m == ButtonMode::kToggleRepeat;
}
// An entry for `mode`; the interval is kept within its range (a repeating mode's 0 becomes the
// default).
ButtonModeEntry MakeModeEntry(ButtonMode mode, std::uint32_t intervalMs = 0);

// Every mode known, every reserved byte 0, every interval 0 or in its range, a repeating mode's
// in its range.
bool ButtonModesValid(const ButtonModes& modes);

// The modes of earlier versions' hold choices (bit b: button b + 1 holds).
ButtonModes ModesFromHoldButtons(std::uint32_t holdButtons);
// Whether the modes say more than set 0's hold choices do: some button of set 0 neither taps nor
// holds, or some button of set 1 does more than tap (intervals kept for a later repeat aside).
bool ModesSayMoreThanHolds(const ButtonModes& modes);
// The hold choices written for earlier versions beside these modes: set 0's buttons that hold
// their last chord while held (a toggle hold plays there as a hold).
std::uint32_t HoldButtonsOfModes(const ButtonModes& modes);
