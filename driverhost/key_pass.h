// Turns one forced key pass (scan-code set 1 bytes, as the driver forces them) into the key events
// a keyboard input takes: one event per key, with its make code, extended flag and direction.
#pragma once

#include <cstdint>

struct ForcedKeyEvent {
  std::uint8_t scanCode;  // make code, bit 7 clear
  bool extended;          // the key came after a 0xE0 prefix
  bool keyUp;             // a break code (bit 7 set)
  bool operator==(const ForcedKeyEvent&) const = default;
};

inline constexpr std::uint32_t kMaxPassBytes = 8;

// Fills `events` (room for kMaxPassBytes) and returns their number. A 0xE0 marks the next byte as
// extended and is no event of its own; a 0xE0 with no byte after it is dropped.
std::uint32_t TranslateKeyPass(const std::uint8_t* codes, std::uint32_t count,
                               ForcedKeyEvent* events);
