/*
 * Builds the text of one output line from a forced key pass or a mouse action. Both start with the
 * same tick and millisecond text, and a pass then shows its direction, its raw bytes and the key
 * names.
 */
#include "simulator/pass_format.h"

#include <cstdio>

#include "simulator/key_names.h"
#include "simulator/timeline_format.h"

bool IsKeyUpPass(const std::uint8_t* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    // The prefix 0xE0 has bit 7 set itself and must be skipped: E0 5B is a down pass, E0 DB an up
    // pass. The first other byte decides.
    if (bytes[i] != 0xE0) {
      return (bytes[i] & 0x80) != 0;
    }
  }
  return false;
}

std::string FormatWhen(std::uint64_t tick, std::uint64_t ms) {
  return "tick " + std::to_string(tick) + "  " + std::to_string(ms) + " ms  ";
}

std::string FormatPass(std::uint64_t tick, std::uint64_t ms, const std::uint8_t* bytes,
                       std::size_t count) {
  std::string line = FormatWhen(tick, ms) + (IsKeyUpPass(bytes, count) ? "up  " : "down");
  line += ' ';
  for (std::size_t i = 0; i < count; ++i) {
    // Exactly a blank, two digits and the terminator.
    char hex[4];
    std::snprintf(hex, sizeof hex, " %02X", bytes[i]);
    line += hex;
  }
  line += "   ";
  line += KeyNames(bytes, count);
  return line;
}

std::string FormatMouse(std::uint64_t tick, std::uint64_t ms, const MouseAction& action) {
  std::string line = FormatWhen(tick, ms) + "mouse";
  if (action.release != 0) {
    line += " let go " + MouseNames(action.release);
  }
  if (action.press != 0) {
    line += " press " + MouseNames(action.press);
  }
  if (action.wheel != 0) {
    // The sign becomes a word: -2 prints "wheel 2 down".
    const int notches = action.wheel < 0 ? -action.wheel : action.wheel;
    line += " wheel " + std::to_string(notches) + (action.wheel < 0 ? " down" : " up");
  }
  return line;
}
