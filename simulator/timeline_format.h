// A timed macro's timeline as text, one line per action, from the timeline core the driver plays
// by:
//   "  tick 0     0 ms  down   A"
//   "  tick 8     8 ms  wait   500 ticks, 500 ms"
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/button_modes.h"
#include "common/timed_macro.h"

std::vector<std::string> FormatTimeline(const TimedMacro& macro, std::uint32_t periodMs, bool hold);
// For a button of `mode`: a repeat's next play ("again  every 100 ms, each at its nearest tick,
// while the button is held") and a toggle's end ("on     until the next press of the button") after
// the play.
std::vector<std::string> FormatTimeline(const TimedMacro& macro, std::uint32_t periodMs,
                                        const ButtonModeEntry& mode);
// The buttons' names a step's mouse bits give: "left right".
std::string MouseNames(std::uint8_t mouse);
