/*
 * Turns forced key entries, either as structs or as the raw bytes of an answer, into Pass values
 * that tests can compare with ==. Both routes cap the key count at the entry's array, so a bad
 * count cannot read beyond it.
 */
#include "tests/support/forced_pass.h"

void PrintTo(const Pass& pass, std::ostream* os) {
  *os << "{tick " << pass.tick << ":" << std::hex;
  for (std::uint8_t b : pass.keys) {
    *os << ' ' << int(b);
  }
  *os << std::dec << '}';
}

std::vector<Pass> PassesOf(const std::vector<ForcedKeyEntry>& entries) {
  std::vector<Pass> passes;
  for (const ForcedKeyEntry& e : entries) {
    const std::uint32_t count = e.count < sizeof e.keys ? e.count : sizeof e.keys;
    passes.push_back({e.tick, Bytes(e.keys, e.keys + count)});
  }
  return passes;
}

std::vector<Pass> PassesFromAnswer(const Bytes& answer) {
  constexpr std::size_t kKeysAt = 8;
  std::vector<Pass> passes;
  // With 40 bytes, entries are read at 0 and 16 and the last 8 bytes are left.
  for (std::size_t at = 0; at + sizeof(ForcedKeyEntry) <= answer.size();
       at += sizeof(ForcedKeyEntry)) {
    std::uint32_t count = WordAt(answer, at + 4);
    if (count > sizeof ForcedKeyEntry{}.keys) {
      count = sizeof ForcedKeyEntry{}.keys;
    }
    const auto keys = answer.begin() + static_cast<std::ptrdiff_t>(at + kKeysAt);
    passes.push_back({WordAt(answer, at), Bytes(keys, keys + count)});
  }
  return passes;
}
