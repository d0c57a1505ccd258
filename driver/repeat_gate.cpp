/*
 * Turns each poll's button word into trigger bits, with button b becoming bit b + 4.
 */
#include "driver/repeat_gate.h"

std::uint32_t GateTriggers(RepeatGate& gate, std::uint32_t word, std::uint32_t standing,
                           std::uint32_t nowMs, std::uint32_t noRepeat) {
  constexpr std::uint32_t kGated = (1u << kGatedButtons) - 1;
  const std::uint32_t buttons = word & kGated;
  const std::uint32_t pressed = buttons & ~gate.seen;
  for (std::uint32_t b = 0; b < kGatedButtons; ++b) {
    const std::uint32_t bit = 1u << b;
    if ((pressed & bit) != 0) {
      gate.pressMs[b] = nowMs;
      gate.waiting |= bit;
    } else if ((gate.waiting & bit) != 0 && (noRepeat & bit) == 0 &&
               nowMs - gate.pressMs[b] >= kRepeatDelayMs) {
      // Pressed at 1000 ms, a button is still held back at 1249 and repeats from 1250.
      gate.waiting &= ~bit;  // wrap-safe: the difference of two wrapping counts
    }
  }
  gate.waiting &= buttons;
  gate.seen = buttons;
  // A new press is excluded here, so it raises its trigger although it was just marked waiting.
  const std::uint32_t held = gate.waiting & ~pressed;
  const std::uint32_t raised = buttons & ~held;
  const std::uint32_t kept = (standing >> 4) & held;
  return ((word & ~kGated) | raised | kept) << 4;
}
