#include "driverhost/tick_pacer.h"

#include "driverhost/tick_need.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Ticks run at each observed time, running every due one before looking at the clock again.
std::vector<int> TicksAt(const std::vector<std::int64_t>& times, TickPacer& pacer) {
  std::vector<int> ran;
  for (std::int64_t now : times) {
    int count = 0;
    std::int64_t wait = -1;
    while (pacer.Due(now, false, &wait)) {
      ++count;
    }
    EXPECT_GT(wait, 0);
    ran.push_back(count);
  }
  return ran;
}

// Owed key-ups alone let the thread sleep and retry; with playback every tick runs.
TEST(TickNeed, OnlyPlaybackNeedsEveryTick) {
  const struct {
    bool playing;
    bool keysOwed;
    TickNeed need;
  } rows[] = {
      {false, false, TickNeed::kNone},
      {false, true, TickNeed::kRetryOwed},
      {true, false, TickNeed::kEveryTick},
      {true, true, TickNeed::kEveryTick},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(DecideTickNeed(row.playing, row.keysOwed), row.need) << row.playing << row.keysOwed;
  }
  // Often enough that a key-up goes in soon after the input takes keys again, seldom enough to
  // cost nothing: a few wake-ups a second.
  EXPECT_GE(kOwedRetryMs, 20u);
  EXPECT_LE(kOwedRetryMs, 100u);
}

TEST(TickPacer, LateTicksCatchUpAndAStallSlipsTheGrid) {
  struct Row {
    const char* label;
    std::vector<std::int64_t> times;
    std::vector<int> ticks;
    std::uint64_t stalls;
  } const rows[] = {
      {"early wake runs nothing", {999}, {0}, 0},
      {"on time", {1000, 2000, 3000}, {1, 1, 1}, 0},
      {"a tick 0.9 ms late leaves the next one on the grid", {1900, 1999, 2000}, {1, 0, 1}, 0},
      {"a wake-up 2.5 ms late runs the ticks it missed", {3500, 4000}, {3, 1}, 0},
      {"a 20 ms stall runs one tick, then the 1 ms pace goes on from there",
       {21000, 21500, 22000, 23000},
       {1, 0, 1, 1},
       1},
      {"just under a stall catches up", {10999}, {10}, 0},
      {"a stall is ten periods behind the grid", {11000, 12000}, {1, 1}, 1},
      {"each stall counts once", {11000, 30000, 31000, 90000}, {1, 1, 1, 1}, 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    TickPacer pacer;
    pacer.Start(0);
    EXPECT_EQ(TicksAt(row.times, pacer), row.ticks);
    EXPECT_EQ(pacer.stalls(), row.stalls);
  }
}

// Wake-ups from on time to `maxLateUs` late (`maxPassLateUs` before a tick that may pass keys,
// which the tick thread waits for more precisely), and now and then a 40 ms stall; ticks 0, 8 and
// 11 of every 19 pass keys, as a macro of two one-key chords does (hold 8, gap 3).
struct PacedRun {
  std::vector<std::int64_t> ran;
  std::vector<std::int64_t> due;    // each tick's grid point
  std::vector<std::size_t> passes;  // indexes into `ran`
  std::uint64_t stalls = 0;
};

PacedRun RunWithWakeups(std::int64_t maxLateUs, std::int64_t maxPassLateUs, int stallOneIn) {
  TickPacer pacer;
  pacer.Start(0);
  PacedRun run;
  std::int64_t now = 0;
  unsigned seed = 7;
  while (run.ran.size() < 20000) {
    seed = seed * 1103515245 + 12345;
    std::int64_t wait = 0;
    const auto passes = [&run] {
      const std::size_t tick = run.ran.size() % 19;
      return tick == 0 || tick == 8 || tick == 11;
    };
    while (pacer.Due(now, passes(), &wait)) {
      const std::size_t tick = run.ran.size();
      const bool pass = passes();
      run.ran.push_back(now);
      run.due.push_back(pacer.lastDueUs());
      if (pass) {
        pacer.KeysPassed(now);
        run.passes.push_back(tick);
      }
    }
    const bool stall = stallOneIn != 0 && (seed >> 16) % stallOneIn == 0;
    const std::int64_t late = passes() ? maxPassLateUs : maxLateUs;
    now += wait + (stall ? 40000 : static_cast<std::int64_t>((seed >> 8) % (late + 1)));
  }
  run.stalls = pacer.stalls();
  return run;
}

// However late the wake-ups, two passes n ticks apart are n periods apart in time, counted from
// the first one's grid point when it was in soon after it and from when it was in otherwise: a
// chord is held for its eight ticks and a gap lasts its three, shortened by no more than an
// ordinary hand-over's lateness.
TEST(TickPacer, PassesAreAsFarApartInTimeAsInTicks) {
  const PacedRun run = RunWithWakeups(3000, 3000, 97);
  ASSERT_GT(run.stalls, 0u);
  constexpr std::int64_t kOrdinaryUs = TickPacer::kLongHandOverUs;
  int late = 0;
  for (std::size_t i = 1; i < run.passes.size(); ++i) {
    const std::size_t a = run.passes[i - 1];
    const std::size_t b = run.passes[i];
    const std::int64_t stretch = static_cast<std::int64_t>(b - a) * TickPacer::kStandardPeriodUs;
    ASSERT_GE(run.ran[b] - run.ran[a], stretch - kOrdinaryUs)
        << "passes at ticks " << a << " and " << b;
    if (run.ran[a] - run.due[a] > kOrdinaryUs) {
      ++late;
      ASSERT_GE(run.ran[b] - run.ran[a], stretch) << "passes at ticks " << a << " and " << b;
    } else {
      ASSERT_GE(run.ran[b] - run.due[a], stretch) << "passes at ticks " << a << " and " << b;
    }
  }
  EXPECT_GT(late, 0);
}

// Wake-ups up to 1.5 ms late cost no ticks: those more than a period late are caught up. Only a
// pass that runs late loses its lateness for good, as the next pass keeps its distance from it;
// here passes are woken for on time, and only run late in a catch-up.
TEST(TickPacer, LateWakeupsKeepTheRate) {
  const PacedRun run = RunWithWakeups(1500, 0, 0);
  EXPECT_EQ(run.stalls, 0u);
  const double seconds = static_cast<double>(run.ran.back() - run.ran.front()) / 1e6;
  const double rate = static_cast<double>(run.ran.size() - 1) / seconds;
  EXPECT_GT(rate, 985.0);  // 992 here; slipping the grid at every late wake-up gives 740
  EXPECT_LT(rate, 1001.0);
  // Never ahead of the grid.
  for (std::size_t i = 0; i < run.ran.size(); ++i) {
    ASSERT_GE(run.ran[i], static_cast<std::int64_t>(i + 1) * TickPacer::kStandardPeriodUs)
        << "tick " << i;
  }
}

TEST(TickPacer, WaitIsTheTimeToTheNextDeadline) {
  TickPacer pacer;
  pacer.Start(0);
  std::int64_t wait = 0;
  EXPECT_FALSE(pacer.Due(250, false, &wait));
  EXPECT_EQ(wait, 750);
  EXPECT_TRUE(pacer.Due(1200, false, &wait));
  pacer.KeysPassed(1200);  // tick 1, at 1200: in soon after its grid point
  EXPECT_FALSE(pacer.Due(1200, false, &wait));
  EXPECT_EQ(wait, 800);  // the grid's next point
  EXPECT_FALSE(pacer.Due(1900, true, &wait));
  EXPECT_EQ(wait, 100);  // a pass one tick on comes a period after the last one's grid point
  EXPECT_TRUE(pacer.Due(2000, true, &wait));
  pacer.KeysPassed(3500);  // tick 2, in 1.5 ms after its grid point
  EXPECT_FALSE(pacer.Due(3500, true, &wait));
  EXPECT_EQ(wait, 1000);  // a pass one tick on comes a period after the last one was in...
  EXPECT_FALSE(pacer.Due(4000, false, &wait));
  EXPECT_EQ(wait, 500);  // ...and the grid moves with it
  EXPECT_TRUE(pacer.Due(4500, true, &wait));
  EXPECT_FALSE(pacer.Due(5000, false, &wait));
  EXPECT_EQ(wait, 500);
}

// Where the stretch after a pass counts from: its grid point when its keys were in within an
// ordinary hand-over's time (a millisecond, or a period if shorter), otherwise when they were in.
// Three ticks on, the next pass comes at its grid point or that far from the last one's keys.
TEST(TickPacer, AStretchCountsFromThePassesGridPointUnlessItsHandOverWasLong) {
  struct Row {
    const char* label;
    std::int64_t periodUs;
    std::int64_t lateUs;      // the pass ran this long after its grid point
    std::int64_t handOverUs;  // and its keys were in this long after that
    std::int64_t nextUs;      // the next pass, three ticks on, from the grid point
  } const rows[] = {
      {"a SendInput call under Wine", 1000, 0, 200, 3000},
      {"with a low-level hook, woken late", 1000, 300, 600, 3000},
      {"in a millisecond after its grid point", 1000, 0, 1000, 3000},
      {"a microsecond more is a long hand-over", 1000, 0, 1001, 1001 + 3000},
      {"a 5 ms hand-over holds the gap its full 3 ms", 1000, 0, 5000, 5000 + 3000},
      {"a catch-up 2.5 ms late keeps its distance", 1000, 2500, 0, 2500 + 3000},
      {"a catch-up 2.5 ms late with a call", 1000, 2500, 200, 2700 + 3000},
      {"at 7 ms ticks, a call with a hook", 7000, 100, 600, 21000},
      {"at 7 ms ticks, 5 ms is long", 7000, 0, 5000, 5000 + 21000},
      {"at 13 ms ticks, 1.2 ms is long", 13000, 0, 1200, 1200 + 39000},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    TickPacer pacer;
    pacer.SetPeriodUs(row.periodUs);
    pacer.Start(0);
    const std::int64_t grid = row.periodUs;
    std::int64_t now = grid + row.lateUs;
    std::int64_t wait = 0;
    ASSERT_TRUE(pacer.Due(now, true, &wait));
    now += row.handOverUs;
    pacer.KeysPassed(now);
    for (int tick = 0; tick < 3; ++tick) {
      while (!pacer.Due(now, tick == 2, &wait)) {
        now += wait;
      }
    }
    EXPECT_EQ(now - grid, row.nextUs);
    EXPECT_EQ(pacer.stalls(), 0u);
  }
}

// Ten one-key chords (held 8 ticks, 3 between them), each wake-up 50 us late and each pass's keys
// in 0.2 ms after it began: every tick stays within the wake-up's lateness of its place on the
// grid to the end, where counting each stretch from the keys being in put the last key-up 5 ms
// late.
TEST(TickPacer, OrdinaryHandOversDoNotDriftTheGrid) {
  constexpr std::int64_t kWakeLateUs = 50;
  constexpr std::int64_t kHandOverUs = 200;
  for (const std::int64_t period : {std::int64_t{1000}, std::int64_t{7000}, std::int64_t{13000}}) {
    SCOPED_TRACE(period);
    TickPacer pacer;
    pacer.SetPeriodUs(period);
    pacer.Start(0);
    std::int64_t now = 0;
    for (int tick = 0; tick < 10 * 11 - 2; ++tick) {
      const bool pass = tick % 11 == 0 || tick % 11 == 8;
      std::int64_t wait = 0;
      while (!pacer.Due(now, pass, &wait)) {
        now += wait + kWakeLateUs;
      }
      const std::int64_t place = (tick + 1) * period;
      ASSERT_GE(now, place) << "tick " << tick;
      ASSERT_LE(now, place + kWakeLateUs) << "tick " << tick;
      if (pass) {
        now += kHandOverUs;
        pacer.KeysPassed(now);
      }
    }
  }
}

// A pass whose keys took 5 ms to go in: the gap after it lasts its three 7 ms ticks from then.
TEST(TickPacer, AGapCountsFromWhenTheLastPassWasIn) {
  TickPacer pacer;
  pacer.SetPeriodUs(7000);
  pacer.Start(0);
  std::int64_t wait = 0;
  EXPECT_TRUE(pacer.Due(7000, true, &wait));
  pacer.KeysPassed(12000);
  EXPECT_TRUE(pacer.Due(14000, false, &wait));
  EXPECT_TRUE(pacer.Due(21000, false, &wait));
  EXPECT_FALSE(pacer.Due(28000, true, &wait));
  EXPECT_EQ(wait, 5000);
  EXPECT_TRUE(pacer.Due(33000, true, &wait));
}

// A sleep through idle ticks: the ticks after it stay on the grid the ticks kept before it, not on
// one moved by the last tick's lateness, and a pass after it keeps its distance from the last
// pass, counted as if the ticks slept through had run.
TEST(TickPacer, ASleepLetsThePassedTicksGoAndKeepsTheGrid) {
  struct Row {
    const char* label;
    std::int64_t lateUs;      // the pass at tick 1 (grid point 1000) ran this late
    std::int64_t handOverUs;  // and its keys were in this long after that
    std::int64_t wokeUs;      // the sleep ended then
    std::uint32_t skipped;
    std::int64_t passUs;  // the pass eight ticks after the first ran then
  } const rows[] = {
      {"on time, woken early", 0, 200, 5300, 3, 9000},
      {"a late tick does not move the grid", 600, 200, 5300, 3, 9000},
      {"woken just before the pass", 600, 200, 8999, 6, 9000},
      {"woken after the pass's place", 0, 200, 9400, 7, 9400},
      {"a long hand-over holds the chord its 8 ms", 0, 5000, 7300, 5, 6000 + 8000},
      {"woken before the first grid point lets none go", 0, 200, 2500, 0, 9000},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    TickPacer pacer;
    pacer.Start(0);
    std::int64_t wait = 0;
    std::int64_t now = 1000 + row.lateUs;
    ASSERT_TRUE(pacer.Due(now, true, &wait));
    pacer.KeysPassed(now + row.handOverUs);
    now = row.wokeUs;
    EXPECT_EQ(pacer.SkipPassed(now), row.skipped);
    // The ticks after the sleep up to the pass, eight ticks after the first.
    std::int64_t grid = 0;
    for (std::uint32_t tick = 2 + row.skipped; tick <= 9; ++tick) {
      while (!pacer.Due(now, tick == 9, &wait)) {
        now += wait;
      }
      grid = pacer.lastDueUs();
      if (tick < 9) {
        EXPECT_EQ(grid, tick * 1000) << "tick " << tick;
      }
    }
    EXPECT_EQ(now, row.passUs);
    EXPECT_GE(grid, 9000);
    EXPECT_EQ(pacer.stalls(), 0u);
  }
  // A second sleep before any tick runs counts from where the first left the grid.
  TickPacer pacer;
  pacer.Start(0);
  std::int64_t wait = 0;
  ASSERT_TRUE(pacer.Due(1000, false, &wait));
  EXPECT_EQ(pacer.SkipPassed(4500), 2u);  // 2000 and 3000 go, 4000 is due
  EXPECT_EQ(pacer.SkipPassed(4700), 0u);
  EXPECT_EQ(pacer.SkipPassed(6200), 2u);  // 4000 and 5000 go, 6000 is due
  ASSERT_TRUE(pacer.Due(6200, false, &wait));
  EXPECT_EQ(pacer.lastDueUs(), 6000);
  EXPECT_FALSE(pacer.Due(6200, false, &wait));
  EXPECT_EQ(wait, 800);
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

namespace {

// A slower period moves the whole grid: deadlines, the catch-up and the stall threshold; a new
// period counts from the last tick.
TEST(TickPacer, APeriodSetForATableCountsFromTheLastTick) {
  TickPacer pacer;
  pacer.SetPeriodUs(7000);
  pacer.Start(0);
  std::int64_t wait = 0;
  EXPECT_FALSE(pacer.Due(6999, false, &wait));
  EXPECT_EQ(wait, 1);
  EXPECT_TRUE(pacer.Due(7000, false, &wait));
  pacer.KeysPassed(7000);
  EXPECT_FALSE(pacer.Due(13990, true, &wait));  // the next pass a period after the last
  EXPECT_EQ(wait, 10);
  EXPECT_TRUE(pacer.Due(30000, true, &wait));  // 16 ms late: caught up, no stall
  EXPECT_TRUE(pacer.Due(30000, false, &wait));
  EXPECT_TRUE(pacer.Due(30000, false, &wait));
  EXPECT_FALSE(pacer.Due(30000, false, &wait));
  EXPECT_EQ(pacer.stalls(), 0u);
  EXPECT_TRUE(pacer.Due(90000, false, &wait));  // 60 ms late is under ten 7 ms periods
  EXPECT_EQ(pacer.stalls(), 0u);
  // Back to 1 ms: the next deadline is a millisecond after the grid point before it.
  TickPacer fast;
  fast.SetPeriodUs(13000);
  fast.Start(0);
  EXPECT_TRUE(fast.Due(13000, false, &wait));
  fast.SetPeriodUs(TickPacer::kStandardPeriodUs);
  EXPECT_FALSE(fast.Due(13500, false, &wait));
  EXPECT_EQ(wait, 500);
}

}  // namespace
