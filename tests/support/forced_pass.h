// A forced key pass as tests compare them: the tick it was forced in and its key bytes.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "common/driver_link_protocol.h"
#include "tests/support/byte_words.h"

struct Pass {
  std::uint32_t tick;
  Bytes keys;
  bool operator==(const Pass&) const = default;
};

// Shows a pass as {tick T: b1 b2 ...} with the bytes in hex (GoogleTest finds it for messages).
void PrintTo(const Pass& pass, std::ostream* os);

std::vector<Pass> PassesOf(const std::vector<ForcedKeyEntry>& entries);
// The whole 16-byte entries of a take-forced-keys answer, oldest first; a count above 8 is read
// as 8 and a trailing part entry is ignored.
std::vector<Pass> PassesFromAnswer(const Bytes& answer);
