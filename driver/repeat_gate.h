// One play per tap. A poll that finds a button newly down raises its trigger at once; while the
// button stays down its trigger is raised again only by polls that come kRepeatDelayMs or more
// after that first sight, the shortest repeat delay a keyboard has. Without it a tap would play
// twice whenever a second poll (the agent's, a game's) came before the release.
//
// The delay is kept in the platform's milliseconds, not in ticks: a tick's length is the
// platform's (and the driver host's tick sleeps while nothing plays), so ticks are no clock.
#pragma once

#include <cstdint>

inline constexpr std::uint32_t kRepeatDelayMs = 250;
inline constexpr std::uint32_t kGatedButtons = 8;  // button bits 0-7, trigger bits 4-11

struct RepeatGate {
  std::uint32_t seen = 0;     // the button word of the last poll
  std::uint32_t waiting = 0;  // buttons first seen down less than kRepeatDelayMs ago
  std::uint32_t pressMs[kGatedButtons] = {};  // when each of them was first seen down
};
static_assert(sizeof(RepeatGate) == 40);

// The trigger bits a poll stores for `word` (button bits) at `nowMs`, given the trigger bits
// standing now: a button first seen down raises its bit, a held button past the delay raises its
// bit, a held button within the delay keeps whatever bit it has (a trigger raised and not yet
// taken stays until the scan takes it), and a button up has none. Updates the gate. Buttons in
// `noRepeat` (those that hold their keys) never repeat: they stay within the delay while down.
std::uint32_t GateTriggers(RepeatGate& gate, std::uint32_t word, std::uint32_t standing,
                           std::uint32_t nowMs, std::uint32_t noRepeat = 0);
