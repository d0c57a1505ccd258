// One line of simulator output for a forced key pass:
//   "tick 124  down  1D 2E   Ctrl C"
//   "tick 132  up    9D AE   Ctrl C"
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A pass is a key-up pass when its key bytes (all but 0xE0 prefixes) carry bit 7.
bool IsKeyUpPass(const std::uint8_t* bytes, std::size_t count);

std::string FormatPass(std::uint64_t tick, const std::uint8_t* bytes, std::size_t count);
