#include "common/button_modes.h"

ButtonModeEntry MakeModeEntry(ButtonMode mode, std::uint32_t intervalMs) {
  if (intervalMs == 0 && ModeRepeats(mode)) {
    intervalMs = kDefaultRepeatMs;
  }
  if (intervalMs != 0) {
    intervalMs = intervalMs < kMinRepeatMs   ? kMinRepeatMs
                 : intervalMs > kMaxRepeatMs ? kMaxRepeatMs
                                             : intervalMs;
  }
  ButtonModeEntry e{};
  e.mode = static_cast<std::uint8_t>(mode);
  e.intervalMs[0] = static_cast<std::uint8_t>(intervalMs);
  e.intervalMs[1] = static_cast<std::uint8_t>(intervalMs >> 8);
  return e;
}

bool ButtonModesValid(const ButtonModes& modes) {
  for (const auto& set : modes.entry) {
    for (const ButtonModeEntry& e : set) {
      const std::uint32_t interval = IntervalMsOf(e);
      const bool inRange = interval >= kMinRepeatMs && interval <= kMaxRepeatMs;
      if (e.mode > kLastButtonMode || e.reserved != 0 || (interval != 0 && !inRange) ||
          (ModeRepeats(ModeOf(e)) && !inRange)) {
        return false;
      }
    }
  }
  return true;
}

ButtonModes ModesFromHoldButtons(std::uint32_t holdButtons) {
  ButtonModes modes{};
  for (int b = 0; b < kTimedButtons; ++b) {
    if ((holdButtons & (1u << b)) != 0) {
      modes.entry[0][b] = MakeModeEntry(ButtonMode::kHold);
    }
  }
  return modes;
}

std::uint32_t HoldButtonsOfModes(const ButtonModes& modes) {
  std::uint32_t bits = 0;
  for (int b = 0; b < kTimedButtons; ++b) {
    const ButtonMode m = ModeOf(modes.entry[0][b]);
    if (m == ButtonMode::kHold || m == ButtonMode::kToggleHold) {
      bits |= 1u << b;
    }
  }
  return bits;
}

bool ModesSayMoreThanHolds(const ButtonModes& modes) {
  for (int s = 0; s < kButtonSets; ++s) {
    for (const ButtonModeEntry& e : modes.entry[s]) {
      const ButtonMode m = ModeOf(e);
      if (m != ButtonMode::kTap && (s != 0 || m != ButtonMode::kHold)) {
        return true;
      }
    }
  }
  return false;
}
