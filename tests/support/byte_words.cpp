/*
 * Builds little-endian byte strings from 32-bit words and reads single words back at any offset,
 * aligned or not.
 */
#include "tests/support/byte_words.h"

Bytes Words(std::initializer_list<std::uint32_t> words) {
  Bytes bytes;
  for (std::uint32_t w : words) {
    for (int i = 0; i < 4; ++i) {
      bytes.push_back(static_cast<std::uint8_t>(w >> (8 * i)));
    }
  }
  return bytes;
}

std::uint32_t WordAt(const Bytes& bytes, std::size_t at) {
  // Testing at first keeps the unsigned subtraction from wrapping.
  if (at > bytes.size() || bytes.size() - at < 4) {
    return 0;
  }
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
         static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}
