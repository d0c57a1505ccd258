/*
 * Fills a fresh log with Add in each test and empties it with Take, checking byte layout, order
 * and overflow. Entries come out as whole 16-byte records, oldest first, and leave the log once
 * taken. TakeTicks reduces a take to its tick values.
 */
#include "driverhost/forced_key_log.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/support/byte_words.h"

namespace {

// Takes with room for `room` bytes; returns the ticks of the entries taken.
std::vector<std::uint32_t> TakeTicks(ForcedKeyLog& log, std::uint32_t room) {
  // With the 0xCC fill, a word that Take counted but never wrote shows up as 0xCCCCCCCC, not as a
  // believable tick 0.
  std::vector<std::uint8_t> out(room, 0xCC);
  const std::uint32_t written = log.Take(out.data(), room);
  EXPECT_EQ(written % sizeof(ForcedKeyEntry), 0u);
  std::vector<std::uint32_t> ticks;
  for (std::uint32_t at = 0; at < written; at += sizeof(ForcedKeyEntry)) {
    ticks.push_back(WordAt(out, at));
  }
  return ticks;
}

TEST(ForcedKeyLog, EntriesCarryTickCountAndZeroFilledKeys) {
  auto log = std::make_unique<ForcedKeyLog>();
  const std::uint8_t pass[] = {0xE0, 0x9D, 0x11};
  log->Add(0x01020304, pass, 3);
  std::vector<std::uint8_t> out(16);
  ASSERT_EQ(log->Take(out.data(), 16), 16u);
  EXPECT_EQ(out,
            (std::vector<std::uint8_t>{4, 3, 2, 1, 3, 0, 0, 0, 0xE0, 0x9D, 0x11, 0, 0, 0, 0, 0}));
  EXPECT_EQ(log->size(), 0u);
}

TEST(ForcedKeyLog, TakesWholeEntriesOldestFirstAndKeepsTheRest) {
  auto log = std::make_unique<ForcedKeyLog>();
  const std::uint8_t key = 0x1E;
  for (std::uint32_t tick = 1; tick <= 3; ++tick) {
    log->Add(tick, &key, 1);
  }
  log->Add(4, &key, 0);  // an empty pass is not an entry
  // Fifteen bytes cannot hold an entry, so nothing leaves the log; 40 bytes hold two, with 8
  // unused.
  EXPECT_EQ(TakeTicks(*log, 15), std::vector<std::uint32_t>{});
  EXPECT_EQ(TakeTicks(*log, 40), (std::vector<std::uint32_t>{1, 2}));
  EXPECT_EQ(TakeTicks(*log, 4096), (std::vector<std::uint32_t>{3}));
}

TEST(ForcedKeyLog, FullLogDropsTheOldest) {
  auto log = std::make_unique<ForcedKeyLog>();
  const std::uint8_t key = 0x1E;
  const std::uint32_t total = ForcedKeyLog::kCapacity + 2;
  for (std::uint32_t tick = 0; tick < total; ++tick) {
    log->Add(tick, &key, 1);
  }
  EXPECT_EQ(log->dropped(), 2u);
  const std::vector<std::uint32_t> ticks = TakeTicks(*log, kLinkMaxBuffer);
  // Must stop on a wrong count: front() and back() are undefined on an empty vector.
  ASSERT_EQ(ticks.size(), ForcedKeyLog::kCapacity);
  EXPECT_EQ(ticks.front(), 2u);
  EXPECT_EQ(ticks.back(), total - 1);
}

}  // namespace
