/*
 * Builds small macros, runs them through the timeline builders and compares the resulting actions,
 * mostly as text, with expected tables. Time is counted in ticks: a pressed chord stays down 8
 * ticks, the next step comes 3 ticks after its release, and a step's wait goes between the two,
 * rounded to whole ticks. Milliseconds are the tick times the period. A hold cuts the play at its
 * last chord, and a mode adds what follows the end.
 */
#include "common/macro_timeline.h"
#include "tests/support/timed_macros.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One line per action: "tick/ms kind", so a table reads as the timeline does.
std::string Lines(const TimedMacro& macro, std::uint32_t periodMs, bool hold = false) {
  // BuildTimeline gets a bare pointer and no size, so the buffer has room for the longest
  // timeline; only the first n entries are read.
  std::vector<TimelineAction> actions(kMaxTimelineActions);
  const int n = BuildTimeline(macro, periodMs, hold, actions.data());
  std::string out;
  for (int i = 0; i < n; ++i) {
    const TimelineAction& a = actions[i];
    // Indexed by the ActionKind value, so the names must keep the enum's order.
    static const char* const kNames[] = {"down",  "up",   "mouse-down", "mouse-up",
                                         "wheel", "wait", "held",       "end"};
    out += std::to_string(a.tick) + "/" + std::to_string(a.ms) + " " +
           kNames[static_cast<int>(a.kind)];
    if (a.kind == ActionKind::kMouseDown || a.kind == ActionKind::kMouseUp) {
      out += " " + std::to_string(a.mouse);
    }
    if (a.kind == ActionKind::kWheel) out += " " + std::to_string(a.wheel);
    if (a.kind == ActionKind::kWait) out += " " + std::to_string(a.lengthTicks);
    out += "\n";
  }
  return out;
}

const TimedMacro kAWaitClickB = Macro({Step({0x1E}, 500), Step({}, 0, kMouseLeft), Step({0x30})});

TEST(MacroTimeline, WaitAndClickAtEachKeyTiming) {
  struct Case {
    std::uint32_t period;
    const char* lines;
  };
  // At 1 ms: released at 8, waiting until 508, 3 more ticks to the click at 511. At 7 ms the same
  // sum is 8 + 71 + 3 = 82 ticks, 574 ms. The end comes with the last release, with no gap after
  // it.
  const Case cases[] = {
      {1,
       "0/0 down\n8/8 up\n8/8 wait 500\n511/511 mouse-down 1\n519/519 mouse-up 1\n"
       "522/522 down\n530/530 up\n530/530 end\n"},
      // 500 ms is 71 ticks of 7 ms (497 ms), 38 of 13 ms (494 ms).
      {7,
       "0/0 down\n8/56 up\n8/56 wait 71\n82/574 mouse-down 1\n90/630 mouse-up 1\n"
       "93/651 down\n101/707 up\n101/707 end\n"},
      {13,
       "0/0 down\n8/104 up\n8/104 wait 38\n49/637 mouse-down 1\n57/741 mouse-up 1\n"
       "60/780 down\n68/884 up\n68/884 end\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(kAWaitClickB, c.period), c.lines) << c.period;
}

TEST(MacroTimeline, WaitsRoundToTheNearestTick) {
  struct Case {
    std::uint32_t ms, period, ticks;
  };
  // 4 ms is 0.57 of a 7 ms tick and becomes 1, 3 ms is 0.43 and becomes 0, so a short wait can
  // vanish altogether.
  const Case cases[] = {{0, 1, 0},  {1, 1, 1},  {499, 1, 499}, {60000, 1, 60000}, {0, 7, 0},
                        {1, 7, 0},  {3, 7, 0},  {4, 7, 1},     {499, 7, 71},      {60000, 7, 8571},
                        {1, 13, 0}, {7, 13, 1}, {499, 13, 38}, {60000, 13, 4615}};
  for (const Case& c : cases) {
    EXPECT_EQ(WaitTicks(c.ms, c.period), c.ticks) << c.ms << " at " << c.period;
    // Played: the next step comes that many ticks later than without the wait.
    const TimedMacro m = Macro({Step({0x1E}, c.ms), Step({0x30})});
    std::vector<TimelineAction> a(kMaxTimelineActions);
    const int n = BuildTimeline(m, c.period, false, a.data());
    ASSERT_GE(n, 4);
    // Counted from the back, so a wait action in front does not matter: the last three are the
    // second step's down, its up and the end.
    EXPECT_EQ(a[n - 3].kind, ActionKind::kKeysDown);
    EXPECT_EQ(a[n - 3].tick, 11 + c.ticks) << c.ms << " at " << c.period;
  }
}

TEST(MacroTimeline, HundredStepsWithoutWaitsPlayAsTheTenStepRecordDoes) {
  TimedMacro chat{};
  chat.stepCount = kMaxTimedSteps;
  for (int s = 0; s < kMaxTimedSteps; ++s)
    chat.step[s] = Step({static_cast<std::uint8_t>(2 + s % 50)});
  std::vector<TimelineAction> a(kMaxTimelineActions);
  const int n = BuildTimeline(chat, 7, false, a.data());
  // A down and an up for each step and one end, 201 actions; steps without a wait add no wait
  // action.
  ASSERT_EQ(n, 2 * kMaxTimedSteps + 1);
  for (int s = 0; s < kMaxTimedSteps; ++s) {
    EXPECT_EQ(a[2 * s].kind, ActionKind::kKeysDown);
    EXPECT_EQ(a[2 * s].tick, 11u * s) << s;
    EXPECT_EQ(a[2 * s + 1].tick, 11u * s + 8) << s;
    EXPECT_EQ(a[2 * s + 1].ms, (11u * s + 8) * 7) << s;
  }
  EXPECT_EQ(a[n - 1].kind, ActionKind::kEnd);
  EXPECT_EQ(a[n - 1].tick, 11u * 99 + 8);
}

// A step with only a wheel has no release, so the next one follows 3 ticks later, at 14. A pause
// of its own takes its 20 ticks and no gap, which puts the next click at 34. Two buttons in one
// step are one action with both bits set, 10.
TEST(MacroTimeline, LastWaitEmptyStepsMouseAndWheel) {
  // A wait after the last step keeps the play going: the next play starts after it.
  EXPECT_EQ(Lines(Macro({Step({0x1E}, 100)}), 1), "0/0 down\n8/8 up\n8/8 wait 100\n108/108 end\n");
  // Shift+click: keys and button together, up together; the wheel alone; a pause of its own.
  EXPECT_EQ(Lines(Macro({Step({0x2A}, 0, kMouseLeft), Step({}, 0, 0, -2), Step({}, 20),
                         Step({}, 0, kMouseBack | kMouseRight)}),
                  1),
            "0/0 down\n0/0 mouse-down 1\n8/8 mouse-up 1\n8/8 up\n11/11 wheel -2\n14/14 wait 20\n"
            "34/34 mouse-down 10\n42/42 mouse-up 10\n42/42 end\n");
  // Keys and wheel in one step: the wheel turns as the keys go down (Ctrl+wheel).
  EXPECT_EQ(Lines(Macro({Step({0x1D}, 0, 0, 3)}), 13),
            "0/0 down\n0/0 wheel 3\n8/104 up\n8/104 end\n");
  EXPECT_EQ(Lines(TimedMacro{}, 1), "0/0 end\n");
}

TEST(MacroTimeline, HoldKeepsTheLastChordDownAndEndsThere) {
  const TimedMacro m = Macro({Step({0x1E}, 50), Step({0x2A}, 30, kMouseLeft), Step({}, 0, 0, 1)});
  // Step 1 is the last one with something to keep down. Its own 30 ms wait and the wheel step
  // after it are left out of the held play.
  EXPECT_EQ(HeldStepOf(m), 1);
  EXPECT_EQ(
      Lines(m, 1, true),
      "0/0 down\n8/8 up\n8/8 wait 50\n61/61 down\n61/61 mouse-down 1\n69/69 held\n69/69 end\n");
  EXPECT_EQ(Lines(m, 7, true),
            "0/0 down\n8/56 up\n8/56 wait 7\n18/126 down\n18/126 mouse-down 1\n26/182 held\n"
            "26/182 end\n");
  // Nothing to hold: the play is a tap's.
  const TimedMacro wheel = Macro({Step({}, 0, 0, 1)});
  EXPECT_EQ(HeldStepOf(wheel), -1);
  EXPECT_EQ(Lines(wheel, 1, true), Lines(wheel, 1, false));
}

// A finished cursor keeps answering kEnd, so a caller may ask again without stepping past the
// macro.
TEST(MacroTimeline, CursorStaysAtTheEnd) {
  TimedCursor cursor;
  const TimedMacro m = Macro({Step({0x1E})});
  EXPECT_EQ(NextTimedMoment(m, 1, cursor).kind, MomentKind::kPress);
  EXPECT_EQ(NextTimedMoment(m, 1, cursor).kind, MomentKind::kRelease);
  EXPECT_EQ(NextTimedMoment(m, 1, cursor).kind, MomentKind::kEnd);
  EXPECT_EQ(NextTimedMoment(m, 1, cursor).kind, MomentKind::kEnd);
}

// The mode at the end of a play: a hold's chord held, a toggle's until the next press, a repeat's
// next play at its interval's tick (or the tick after a play longer than it).
TEST(ModeTimeline, EachModeEndsItsPlayAsTheDriverPlaysIt) {
  const TimedMacro chord = Macro({Step({0x1E})});
  const TimedMacro longer = Macro({Step({0x1E}, 300), Step({0x30})});
  struct Case {
    const char* what;
    const TimedMacro& macro;
    std::uint32_t periodMs;
    ButtonModeEntry mode;
    std::string tail;  // the actions from the last chord's release on
  };
  const auto kinds = [](const TimedMacro& m, std::uint32_t period, ButtonModeEntry mode) {
    std::vector<TimelineAction> actions(kMaxModeTimelineActions);
    const int n = BuildModeTimeline(m, period, mode, actions.data());
    std::string out;
    for (int i = 0; i < n; ++i) {
      // Leaves out the actions before kHeld in the enum, save the key releases, so a tail shows
      // where the chords end and what the mode does then. This leans on the enum's order.
      if (actions[i].kind < ActionKind::kHeld && actions[i].kind != ActionKind::kKeysUp) continue;
      static const char* const kNames[] = {"down", "up",   "mouse-down", "mouse-up", "wheel",
                                           "wait", "held", "end",        "again",    "until-press"};
      out += (out.empty() ? "" : ", ") + std::to_string(actions[i].tick) + " " +
             kNames[static_cast<int>(actions[i].kind)];
      if (actions[i].kind == ActionKind::kRepeat) {
        out += " every " + std::to_string(actions[i].lengthTicks);
      }
    }
    return out;
  };
  // 100 ms at 7 ms is 14 ticks, later than the play's end at 8, so 14 stands. The longer play ends
  // at 8 + 300 + 3 + 8 = 319, past its 25 ticks, so the next begins at 320. 5000 ms at 13 ms is
  // 384.6 ticks, rounded to 385.
  const Case cases[] = {
      {"tap", chord, 1, MakeModeEntry(ButtonMode::kTap), "8 up, 8 end"},
      {"hold", chord, 1, MakeModeEntry(ButtonMode::kHold), "8 held, 8 end"},
      {"toggle hold", chord, 1, MakeModeEntry(ButtonMode::kToggleHold),
       "8 held, 8 end, 8 until-press"},
      {"repeat 100 ms at 7", chord, 7, MakeModeEntry(ButtonMode::kRepeat, 100),
       "8 up, 8 end, 14 again every 14"},
      {"toggle repeat 25 ms, longer play", longer, 1, MakeModeEntry(ButtonMode::kToggleRepeat, 25),
       "8 up, 319 up, 319 end, 320 again every 25, 320 until-press"},
      {"repeat 5000 ms at 13", longer, 13, MakeModeEntry(ButtonMode::kRepeat, 5000),
       "8 up, 42 up, 42 end, 385 again every 385"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kinds(c.macro, c.periodMs, c.mode), c.tail) << c.what;
  }
}

}  // namespace
