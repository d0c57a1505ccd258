// One line of simulator output for a forced key pass, its tick and the millisecond of that tick:
//   "tick 124  124 ms  down  1D 2E   Ctrl C"
//   "tick 132  132 ms  up    9D AE   Ctrl C"
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "driver/platform.h"

// A pass is a key-up pass when its key bytes (all but 0xE0 prefixes) carry bit 7.
bool IsKeyUpPass(const std::uint8_t* bytes, std::size_t count);

// The start of every line: the tick and the millisecond, "tick 17  124 ms  ".
std::string FormatWhen(std::uint64_t tick, std::uint64_t ms);
// A mouse action of a timed macro: "tick 511  511 ms  mouse press left", "... mouse wheel 2 up".
std::string FormatMouse(std::uint64_t tick, std::uint64_t ms, const MouseAction& action);
std::string FormatPass(std::uint64_t tick, std::uint64_t ms, const std::uint8_t* bytes,
                       std::size_t count);
