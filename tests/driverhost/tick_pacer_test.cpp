#include "driverhost/tick_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Ticks run at each observed time, running every due one before looking at the clock again.
std::vector<int> TicksAt(const std::vector<std::int64_t>& times, TickPacer& pacer) {
  std::vector<int> ran;
  for (std::int64_t now : times) {
    int count = 0;
    std::int64_t wait = -1;
    while (pacer.Due(now, &wait)) {
      ++count;
    }
    EXPECT_GT(wait, 0);
    ran.push_back(count);
  }
  return ran;
}

TEST(TickPacer, KeepsDeadlinesAndCatchesUpLateTicks) {
  struct Row {
    const char* label;
    std::vector<std::int64_t> times;
    std::vector<int> ticks;
  } const rows[] = {
      {"early wake runs nothing", {999}, {0}},
      {"on time", {1000, 2000, 3000}, {1, 1, 1}},
      {"a tick 1.5 ms late is followed at once by the one it delayed",
       {1000, 3500, 4000},
       {1, 2, 1}},
      {"jitter does not shift the grid", {1900, 2100, 3000}, {1, 1, 1}},
      {"a backlog beyond the limit is dropped",
       {1000, 1000 + 500 * 1000, 1000 + 501 * 1000},
       {1, 1, 1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    TickPacer pacer;
    pacer.Start(0);
    EXPECT_EQ(TicksAt(row.times, pacer), row.ticks);
  }
}

TEST(TickPacer, WaitIsTheTimeToTheNextDeadline) {
  TickPacer pacer;
  pacer.Start(0);
  std::int64_t wait = 0;
  EXPECT_FALSE(pacer.Due(250, &wait));
  EXPECT_EQ(wait, 750);
  EXPECT_TRUE(pacer.Due(1200, &wait));
  EXPECT_FALSE(pacer.Due(1200, &wait));
  EXPECT_EQ(wait, 800);
  EXPECT_EQ(pacer.skipped(), 0u);
}

}  // namespace
