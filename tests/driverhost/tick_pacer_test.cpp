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

TEST(TickPacer, ALateTickRunsOnceAndTheNextComesAWholePeriodLater) {
  struct Row {
    const char* label;
    std::vector<std::int64_t> times;
    std::vector<int> ticks;
    std::uint64_t stalls;
  } const rows[] = {
      {"early wake runs nothing", {999}, {0}, 0},
      {"on time", {1000, 2000, 3000}, {1, 1, 1}, 0},
      {"a tick 0.3 ms late moves the next one 0.3 ms on", {1300, 2299, 2300}, {1, 0, 1}, 0},
      {"a 20 ms stall runs one tick, then the 1 ms pace goes on from there",
       {21000, 21500, 22000, 23000},
       {1, 0, 1, 1},
       1},
      {"a whole period late is a stall, less is not", {1999, 3999}, {1, 1}, 1},
      {"each stall counts once", {5000, 10000, 11000, 50000}, {1, 1, 1, 1}, 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    TickPacer pacer;
    pacer.Start(0);
    EXPECT_EQ(TicksAt(row.times, pacer), row.ticks);
    EXPECT_EQ(pacer.stalls(), row.stalls);
  }
}

// Any eight ticks in a row span at least eight periods, whatever the wake-ups: a chord is held
// for its eight ticks in real time, and a gap of three ticks lasts three periods.
TEST(TickPacer, TicksAreNeverCloserThanAPeriod) {
  TickPacer pacer;
  pacer.Start(0);
  std::vector<std::int64_t> ran;
  std::int64_t now = 0;
  unsigned seed = 7;
  while (ran.size() < 2000) {
    seed = seed * 1103515245 + 12345;
    // Wake-ups from on time to 3 ms late, and now and then a 40 ms stall.
    now += (seed >> 16) % 97 == 0 ? 40000 : static_cast<std::int64_t>((seed >> 8) % 3000);
    std::int64_t wait = 0;
    while (pacer.Due(now, &wait)) {
      ran.push_back(now);
    }
    now += wait;
  }
  for (std::size_t i = 8; i < ran.size(); ++i) {
    ASSERT_GE(ran[i] - ran[i - 8], 8 * TickPacer::kPeriodUs) << "tick " << i;
  }
  EXPECT_GT(pacer.stalls(), 0u);
}

TEST(TickPacer, WaitIsTheTimeToTheNextDeadline) {
  TickPacer pacer;
  pacer.Start(0);
  std::int64_t wait = 0;
  EXPECT_FALSE(pacer.Due(250, &wait));
  EXPECT_EQ(wait, 750);
  EXPECT_TRUE(pacer.Due(1200, &wait));
  EXPECT_FALSE(pacer.Due(1200, &wait));
  EXPECT_EQ(wait, 1000);
}

TEST(WakeMargin, FollowsTheOvershootOfTheSleepsWithinItsBounds) {
  struct Row {
    const char* label;
    std::vector<std::int64_t> overshoots;  // repeated until the margin settles
    std::int64_t low, high;
  } const rows[] = {
      {"steady 60 us", {60}, 60, 100},
      {"60 to 100 us", {60, 100, 80, 70, 90}, 100, 180},
      {"sleeps that end early need no margin", {-50}, WakeMargin::kMinUs, WakeMargin::kMinUs},
      {"a very slow sleeper is bounded", {5000}, WakeMargin::kMaxUs, WakeMargin::kMaxUs},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    WakeMargin margin;
    EXPECT_EQ(margin.us(), WakeMargin::kStartUs);
    for (int i = 0; i < 400; ++i) {
      margin.Learn(1000, 1000 + row.overshoots[i % row.overshoots.size()]);
    }
    EXPECT_GE(margin.us(), row.low);
    EXPECT_LE(margin.us(), row.high);
  }
}

}  // namespace
