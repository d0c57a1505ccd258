// Byte strings and the little-endian 32-bit words the driver link and its records are made of.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// The words one after the other, each least significant byte first.
Bytes Words(std::initializer_list<std::uint32_t> words);
// The word at byte `at`; 0 when fewer than four bytes are left there.
std::uint32_t WordAt(const Bytes& bytes, std::size_t at);
