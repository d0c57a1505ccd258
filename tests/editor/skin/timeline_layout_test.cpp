#include "editor/skin/timeline_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TimedStep Step(std::uint8_t key, std::uint8_t mouse = 0, std::int8_t wheel = 0,
               std::uint32_t waitMs = 0) {
  TimedStep s{};
  if (key != 0) {
    s.keys[s.keyCount++] = key;
  }
  s.mouse = mouse;
  s.wheel = wheel;
  SetStepWaitMs(s, waitMs);
  return s;
}

std::vector<TimelineRow> Rows(const TimedMacro& m, std::uint32_t periodMs, bool hold) {
  static TimelineAction actions[kMaxTimelineActions];
  const int n = BuildTimeline(m, periodMs, hold, actions);
  std::vector<TimelineRow> rows(static_cast<std::size_t>(n));
  rows.resize(static_cast<std::size_t>(TimelineRowsOf(actions, n, periodMs, rows.data())));
  return rows;
}

// "A, wait 500 ms, Shift+left click, wheel down 2, B".
TimedMacro Example() {
  TimedMacro m{};
  m.step[m.stepCount++] = Step(0x1E, 0, 0, 500);
  m.step[m.stepCount++] = Step(0x2A, kMouseLeft);
  m.step[m.stepCount++] = Step(0, 0, -2);
  m.step[m.stepCount++] = Step(0x30);
  return m;
}

TEST(TimelineRows, EachChordMouseWheelAndWaitAtItsTimeAtEachKeyTiming) {
  struct Want {
    TimelineRowKind kind;
    std::uint32_t startTicks, endTicks;  // times the period
  };
  // Chords down 8 ticks, the next step 3 ticks after the release; the wait 500 ms on the grid.
  const struct {
    std::uint32_t periodMs;
    std::uint32_t waitTicks;
  } timings[] = {{1, 500}, {7, 71}, {13, 38}};
  for (const auto& t : timings) {
    const std::uint32_t w = t.waitTicks;
    const Want want[] = {
        {TimelineRowKind::kKeys, 0, 8},             // A
        {TimelineRowKind::kWait, 8, 8 + w},         // after A's release
        {TimelineRowKind::kKeys, 11 + w, 19 + w},   // Shift, round the click
        {TimelineRowKind::kMouse, 11 + w, 19 + w},  // the click
        {TimelineRowKind::kWheel, 22 + w, 22 + w},  // two notches down
        {TimelineRowKind::kKeys, 25 + w, 33 + w},   // B
        {TimelineRowKind::kEnd, 33 + w, 33 + w},    // at B's release
    };
    const std::vector<TimelineRow> rows = Rows(Example(), t.periodMs, false);
    ASSERT_EQ(rows.size(), std::size(want)) << t.periodMs;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].kind, want[i].kind) << t.periodMs << " " << i;
      EXPECT_EQ(rows[i].startMs, want[i].startTicks * t.periodMs) << t.periodMs << " " << i;
      EXPECT_EQ(rows[i].endMs, want[i].endTicks * t.periodMs) << t.periodMs << " " << i;
      EXPECT_FALSE(rows[i].held);
      EXPECT_LE(rows[i].startMs, rows[i].endMs);
    }
    EXPECT_EQ(rows[3].mouse, kMouseLeft);
    EXPECT_EQ(rows[4].wheel, -2);
  }
}

TEST(TimelineRows, AHeldChordRunsToTheReleaseAndWhatFollowsIsNotShown) {
  TimedMacro m = Example();
  // The last chord is B: held, it stays down; the end says so.
  const std::vector<TimelineRow> rows = Rows(m, 7, true);
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[6].kind, TimelineRowKind::kEnd);
  EXPECT_TRUE(rows[6].held);
  const TimelineRow& b = rows[5];
  EXPECT_EQ(b.kind, TimelineRowKind::kKeys);
  EXPECT_TRUE(b.held);
  EXPECT_EQ(b.startMs, (25u + 71u) * 7u);

  // A held Shift+click: both keep down; the wheel after them is not played.
  m.stepCount = 3;
  const std::vector<TimelineRow> click = Rows(m, 7, true);
  ASSERT_EQ(click.size(), 5u);  // A, its wait, Shift, the click, the end
  EXPECT_TRUE(click[2].held);
  EXPECT_TRUE(click[3].held);
  EXPECT_FALSE(click[0].held);
}

TEST(TimelineRows, AHundredStepsMakeAHundredRowsAndTheEnd) {
  TimedMacro m{};
  for (int i = 0; i < kMaxTimedSteps; ++i) {
    m.step[m.stepCount++] = Step(0x1E, 0, 0, i == 99 ? 60000 : 0);
  }
  const std::vector<TimelineRow> rows = Rows(m, 13, false);
  ASSERT_EQ(rows.size(), 102u);  // the chords, the last wait and the end
  EXPECT_EQ(rows[99].startMs, 99u * 11u * 13u);
  EXPECT_EQ(rows[100].kind, TimelineRowKind::kWait);
  EXPECT_EQ(rows[100].endMs - rows[100].startMs, 59995u);
  EXPECT_EQ(rows[101].kind, TimelineRowKind::kEnd);
}

std::vector<TimelineRow> ModeRows(const TimedMacro& m, std::uint32_t periodMs,
                                  const ButtonModeEntry& mode) {
  static TimelineAction actions[kMaxModeTimelineActions];
  const int n = BuildModeTimeline(m, periodMs, mode, actions);
  std::vector<TimelineRow> rows(static_cast<std::size_t>(n));
  rows.resize(static_cast<std::size_t>(TimelineRowsOf(actions, n, periodMs, rows.data())));
  return rows;
}

// A mode adds its rows after the play's end: where a repeat's next play starts (the interval on
// the tick grid, or the tick after a longer play's end) and a toggle's "until the next press",
// whose bar runs to the strip's end; the strip's length (the last row's end) takes them in.
TEST(TimelineRows, AModeShowsTheNextPlayAndTheToggleAfterTheEnd) {
  TimedMacro a{};
  a.step[a.stepCount++] = Step(0x1E);  // A: down 8 ticks
  struct Tail {
    TimelineRowKind kind;
    std::uint32_t startMs;
    bool held;
  };
  const struct Case {
    const char* what;
    ButtonModeEntry mode;
    std::uint32_t periodMs;
    bool chordHeld;
    std::vector<Tail> tail;  // the rows after the chord's
  } cases[] = {
      {"tap", MakeModeEntry(ButtonMode::kTap), 1, false, {{TimelineRowKind::kEnd, 8, false}}},
      {"hold", MakeModeEntry(ButtonMode::kHold), 1, true, {{TimelineRowKind::kEnd, 8, true}}},
      {"repeat 100 ms at 1 ms",
       MakeModeEntry(ButtonMode::kRepeat, 100),
       1,
       false,
       {{TimelineRowKind::kEnd, 8, false}, {TimelineRowKind::kRepeat, 100, false}}},
      // 100 ms is 8 ticks of 13 ms, no longer than the play: the next starts the tick after.
      {"repeat 100 ms at 13 ms",
       MakeModeEntry(ButtonMode::kRepeat, 100),
       13,
       false,
       {{TimelineRowKind::kEnd, 104, false}, {TimelineRowKind::kRepeat, 117, false}}},
      {"toggle hold",
       MakeModeEntry(ButtonMode::kToggleHold),
       7,
       true,
       {{TimelineRowKind::kEnd, 56, true}, {TimelineRowKind::kUntilNextPress, 56, true}}},
      {"toggle repeat 1000 ms at 7 ms",
       MakeModeEntry(ButtonMode::kToggleRepeat, 1000),
       7,
       false,
       {{TimelineRowKind::kEnd, 56, false},
        {TimelineRowKind::kRepeat, 1001, false},  // 143 ticks, the nearest to 1000 ms
        {TimelineRowKind::kUntilNextPress, 1001, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<TimelineRow> rows = ModeRows(a, c.periodMs, c.mode);
    ASSERT_EQ(rows.size(), 1 + c.tail.size());
    EXPECT_EQ(rows[0].kind, TimelineRowKind::kKeys);
    EXPECT_EQ(rows[0].held, c.chordHeld);
    for (std::size_t i = 0; i < c.tail.size(); ++i) {
      const TimelineRow& row = rows[1 + i];
      EXPECT_EQ(row.kind, c.tail[i].kind) << i;
      EXPECT_EQ(row.startMs, c.tail[i].startMs) << i;
      EXPECT_EQ(row.endMs, row.startMs) << i;
      EXPECT_EQ(row.held, c.tail[i].held) << i;
    }
    // The strip runs to the last row: the next play's start lies on it, a toggle's bar to its end.
    const std::uint32_t total = rows.back().endMs;
    const TimelineRowBoxes last =
        LayoutTimelineRow(rows.back(), static_cast<int>(rows.size()) - 1, total, 520, 96, 0);
    EXPECT_LE(last.bar.right, last.strip.right);
    if (rows.back().held) {
      EXPECT_EQ(last.bar.right, last.strip.right);
    }
  }
}

TEST(TimelineLayout, ColumnsAndBarsScaleWithoutGapsOrOverlapAndBarsStayInTheStrip) {
  const TimedMacro m = Example();
  for (const int dpi : {96, 120, 144, 192}) {
    const std::vector<TimelineRow> rows = Rows(m, 7, false);
    const std::uint32_t total = rows.back().endMs;
    const int width = 520 * dpi / 96;
    const TimelineMetrics metrics = TimelineMetricsAt(dpi);
    EXPECT_EQ(metrics.rowHeight, (18 * dpi + 48) / 96) << dpi;  // halves up
    int lastBottom = TimelineHeaderBox(width, dpi).bottom;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const TimelineRowBoxes b =
          LayoutTimelineRow(rows[i], static_cast<int>(i), total, width, dpi, 0);
      EXPECT_EQ(b.time.top, lastBottom) << dpi << " " << i;  // rows follow each other exactly
      lastBottom = b.time.bottom;
      EXPECT_LT(b.time.right, b.text.left);
      EXPECT_LT(b.text.right, b.strip.left);
      EXPECT_EQ(b.strip.right, width - metrics.margin);
      EXPECT_GE(b.bar.left, b.strip.left) << dpi << " " << i;
      EXPECT_LE(b.bar.right, b.strip.right) << dpi << " " << i;
      EXPECT_GE(b.bar.Width(), dpi * 15 / 960) << dpi << " " << i;  // the wheel and the end show
      EXPECT_GT(b.bar.top, b.strip.top);
      EXPECT_LT(b.bar.bottom, b.strip.bottom);
    }
    EXPECT_EQ(lastBottom + metrics.margin,
              TimelineContentHeight(static_cast<int>(rows.size()), dpi));
    // The wait is 497 of the play's 749 ms: its bar is that share of the strip, to a pixel.
    const TimelineRowBoxes wait = LayoutTimelineRow(rows[1], 1, total, width, dpi, 0);
    const double share = static_cast<double>(wait.bar.Width()) / wait.strip.Width();
    EXPECT_NEAR(share, 497.0 / total, 1.0 / wait.strip.Width()) << dpi;
    // At 200 % everything is twice the 100 % layout, to a pixel of rounding.
    if (dpi == 192) {
      const TimelineRowBoxes at100 = LayoutTimelineRow(rows[2], 2, total, 520, 96, 0);
      const TimelineRowBoxes at200 = LayoutTimelineRow(rows[2], 2, total, 1040, 192, 0);
      EXPECT_EQ(at200.time.left, 2 * at100.time.left);
      EXPECT_EQ(at200.time.top, 2 * at100.time.top);
      EXPECT_NEAR(at200.bar.left, 2 * at100.bar.left, 1);
      EXPECT_NEAR(at200.bar.right, 2 * at100.bar.right, 1);
    }
  }
}

TEST(TimelineLayout, AHeldBarRunsToTheStripsEndAndANarrowWindowKeepsTheStrip) {
  TimelineRow held{TimelineRowKind::kKeys, 0, 0, 0, true, 0, 56};
  const TimelineRowBoxes b = LayoutTimelineRow(held, 0, 56, 520, 96, 0);
  EXPECT_EQ(b.bar.right, b.strip.right);
  // A bar at the very end still shows its least width inside the strip.
  TimelineRow end{TimelineRowKind::kEnd, 0, 0, 0, false, 749, 749};
  const TimelineRowBoxes e = LayoutTimelineRow(end, 6, 749, 520, 96, 0);
  EXPECT_EQ(e.bar.right, e.strip.right);
  EXPECT_GE(e.bar.Width(), 1);
  // Narrow: the text gives way, the strip keeps 60 design pixels.
  const TimelineRowBoxes narrow = LayoutTimelineRow(held, 0, 56, 200, 96, 0);
  EXPECT_EQ(narrow.strip.Width(), 60);
  EXPECT_LE(narrow.text.left, narrow.text.right);
  // Scrolled: rows move up by the scroll; the largest scroll shows the last row at the bottom.
  const TimelineRowBoxes scrolled = LayoutTimelineRow(held, 3, 56, 520, 96, 20);
  EXPECT_EQ(scrolled.time.top, 6 + 22 + 3 * 18 - 20);
  EXPECT_EQ(TimelineMaxScroll(10, 1000, 96), 0);
  EXPECT_EQ(TimelineMaxScroll(102, 400, 96), 2 * 6 + 22 + 102 * 18 - 400);
}

}  // namespace
