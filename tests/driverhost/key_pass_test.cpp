/*
 * Checks how a pass of raw key bytes becomes key events. Bit 0x80 of a byte turns into the key-up
 * flag, and a 0xE0 byte makes no event of its own but marks the key after it as extended.
 */
#include "driverhost/key_pass.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Row {
  const char* label;
  std::vector<std::uint8_t> pass;
  std::vector<ForcedKeyEvent> events;
};

TEST(KeyPass, TranslatesEachKeyWithItsDirectionAndPrefix) {
  const Row rows[] = {
      {"chord down", {0x1D, 0x2E}, {{0x1D, false, false}, {0x2E, false, false}}},
      {"chord up keeps order", {0x9D, 0xAE}, {{0x1D, false, true}, {0x2E, false, true}}},
      {"extended down", {0xE0, 0x1D}, {{0x1D, true, false}}},
      {"extended up", {0xE0, 0x9D}, {{0x1D, true, true}}},
      {"prefix applies to one key only",
       {0xE0, 0x48, 0x2A},
       {{0x48, true, false}, {0x2A, false, false}}},
      {"trailing prefix dropped", {0x2A, 0xE0}, {{0x2A, false, false}}},
      {"nine bytes cut to eight",
       {1, 2, 3, 4, 5, 6, 7, 8, 9},
       {{1, false, false},
        {2, false, false},
        {3, false, false},
        {4, false, false},
        {5, false, false},
        {6, false, false},
        {7, false, false},
        {8, false, false}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    // Sized by the pass limit and not by the row, so the nine-byte row relies on the translation
    // stopping at eight.
    ForcedKeyEvent events[kMaxPassBytes] = {};
    const std::uint32_t made =
        TranslateKeyPass(row.pass.data(), static_cast<std::uint32_t>(row.pass.size()), events);
    // Comparing just the first `made` entries checks the count too: {0xE0, 0x9D} must give one
    // event from two bytes.
    EXPECT_EQ(std::vector<ForcedKeyEvent>(events, events + made), row.events);
  }
}

}  // namespace
