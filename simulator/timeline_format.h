// A timed macro's timeline as text, one line per action, from the timeline core the driver plays
// by:
//   "  tick 0     0 ms  down   A"
//   "  tick 8     8 ms  wait   500 ticks, 500 ms"
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/timed_macro.h"

std::vector<std::string> FormatTimeline(const TimedMacro& macro, std::uint32_t periodMs, bool hold);
// The buttons' names a step's mouse bits give: "left right".
std::string MouseNames(std::uint8_t mouse);
