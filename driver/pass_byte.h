// The byte a pass forces for a stored byte: the key's make code (key-down) or break code (key-up).
// The extended prefix goes as it is; so does make code 0x60, which names no key: its break code
// would be the prefix, which takes the next key's break with it and leaves that key down.
#pragma once

#include <cstdint>

#include "common/macro_table.h"

inline std::uint8_t PassByte(std::uint8_t b, bool keyUp) {
  if ((b & 0x7F) == (kExtendedPrefix & 0x7F)) {
    return b;
  }
  return keyUp ? static_cast<std::uint8_t>(b | 0x80) : static_cast<std::uint8_t>(b & 0x7F);
}
