// The mode commands' decisions: what choosing each gives a panel from each mode, the interval the
// dialog takes and offers, what a repeat plays as, and the panel's mark and hover help.
#include "editor/session/mode_commands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "editor/session/mode_text.h"
#include "tests/editor/session/session_fixture.h"

namespace {

bool Same(const ButtonModeEntry& a, const ButtonModeEntry& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(SessionTest, ChoosingAModeGivesThePanelItsEntryAndMarksOnlyAChange) {
  const struct Case {
    const char* what;
    ButtonModeEntry before;
    unsigned command;
    std::uint32_t intervalMs;  // what the dialog took
    ButtonModeEntry after;
    bool changed;
  } cases[] = {
      {"tap to repeat", MakeModeEntry(ButtonMode::kTap), kCmdModeRepeat, 100,
       MakeModeEntry(ButtonMode::kRepeat, 100), true},
      {"repeat to another interval", MakeModeEntry(ButtonMode::kRepeat, 100), kCmdModeRepeat, 250,
       MakeModeEntry(ButtonMode::kRepeat, 250), true},
      {"repeat at the same interval", MakeModeEntry(ButtonMode::kRepeat, 250), kCmdModeRepeat, 250,
       MakeModeEntry(ButtonMode::kRepeat, 250), false},
      {"repeat to toggle repeat", MakeModeEntry(ButtonMode::kRepeat, 250), kCmdModeToggleRepeat,
       1000, MakeModeEntry(ButtonMode::kToggleRepeat, 1000), true},
      // Another mode keeps the interval, for a repeat chosen later.
      {"repeat to tap", MakeModeEntry(ButtonMode::kRepeat, 250), kCmdModeTap, 0,
       MakeModeEntry(ButtonMode::kTap, 250), true},
      {"toggle repeat to toggle hold", MakeModeEntry(ButtonMode::kToggleRepeat, 40),
       kCmdModeToggleHold, 0, MakeModeEntry(ButtonMode::kToggleHold, 40), true},
      {"tap to hold", MakeModeEntry(ButtonMode::kTap), kCmdModeHold, 0,
       MakeModeEntry(ButtonMode::kHold), true},
      {"hold to hold", MakeModeEntry(ButtonMode::kHold), kCmdModeHold, 0,
       MakeModeEntry(ButtonMode::kHold), false},
      {"tap to tap", MakeModeEntry(ButtonMode::kTap), kCmdModeTap, 0,
       MakeModeEntry(ButtonMode::kTap), false},
      // An interval out of range never reaches a panel: it is kept within its range.
      {"repeat at 0 ms", MakeModeEntry(ButtonMode::kTap), kCmdModeRepeat, 0,
       MakeModeEntry(ButtonMode::kRepeat, kDefaultRepeatMs), true},
      {"repeat at 9000 ms", MakeModeEntry(ButtonMode::kTap), kCmdModeRepeat, 9000,
       MakeModeEntry(ButtonMode::kRepeat, kMaxRepeatMs), true},
      {"not a mode command", MakeModeEntry(ButtonMode::kTap), kCmdCopy, 100,
       MakeModeEntry(ButtonMode::kTap), false},
  };
  SelectTreeItem(session, store, panels, Ann());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    panels.modes = {};
    panels.SetMode(3, c.before);
    panels.SetMode(4, MakeModeEntry(ButtonMode::kHold));
    panels.repaints = {};
    session.SelectPanel(4);
    session.ClearChanged();
    EXPECT_EQ(session.ChooseMode(c.command, c.intervalMs, panels, true), c.changed);
    EXPECT_EQ(session.Changed(), c.changed);
    EXPECT_TRUE(Same(panels.Mode(3), c.after));
    EXPECT_EQ(panels.repaints[3], c.changed ? 1 : 0);
    EXPECT_TRUE(panels.Holds(4)) << "another panel changed";
    session.NoteChange();
    EXPECT_EQ(session.m_restNote, c.changed ? RestNote::kChanged : RestNote::kNone);
    session.ClearRestNote();
  }
}

TEST(ModeCommands, OnlyTheRepeatingModesAskAnInterval) {
  const struct {
    unsigned command;
    bool asks;
  } cases[] = {{kCmdModeTap, false},
               {kCmdModeHold, false},
               {kCmdModeRepeat, true},
               {kCmdModeToggleHold, false},
               {kCmdModeToggleRepeat, true},
               {kCmdCopy, false},
               {kCmdModeToggleRepeat + 1, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(ModeCommandAsksInterval(c.command), c.asks) << c.command;
  }
}

TEST(ModeCommands, TheDialogTakesTwentyFiveToFiveThousandMsAndNothingElse) {
  const struct {
    const char* typed;
    bool taken;
    std::uint32_t ms;
  } cases[] = {
      {"100", true, 100},
      {"25", true, 25},
      {"5000", true, 5000},
      {"0100", true, 100},
      {"24", false, 0},
      {"0", false, 0},
      {"5001", false, 0},
      {"", false, 0},
      {" 100", false, 0},
      {"100 ", false, 0},
      {"-100", false, 0},
      {"1e3", false, 0},
      {"4294967396", false, 0},  // past 32 bits: no wrap to 100
      {"00000000000000000000000100", true, 100},
  };
  for (const auto& c : cases) {
    std::uint32_t ms = 77;
    EXPECT_EQ(ReadIntervalMs(c.typed, &ms), c.taken) << '"' << c.typed << '"';
    EXPECT_EQ(ms, c.taken ? c.ms : 77u) << '"' << c.typed << '"' << ": untouched when refused";
  }
  EXPECT_FALSE(ReadIntervalMs(nullptr, nullptr));
  // It opens on the panel's kept interval, else the default.
  EXPECT_EQ(OfferedIntervalMs(MakeModeEntry(ButtonMode::kTap)), kDefaultRepeatMs);
  EXPECT_EQ(OfferedIntervalMs(MakeModeEntry(ButtonMode::kTap, 300)), 300u);
  EXPECT_EQ(OfferedIntervalMs(MakeModeEntry(ButtonMode::kToggleRepeat, 40)), 40u);
  ButtonModeEntry odd{};
  odd.intervalMs[0] = 7;  // out of range, as no entry the editor makes
  EXPECT_EQ(OfferedIntervalMs(odd), kDefaultRepeatMs);
}

TimedMacro Chords(int count, std::uint32_t waitMs = 0) {
  TimedMacro m{};
  for (int i = 0; i < count; ++i) {
    TimedStep& s = m.step[m.stepCount++];
    s.keys[s.keyCount++] = 0x1E;
    SetStepWaitMs(s, i == 0 ? waitMs : 0);
  }
  return m;
}

// The pace the dialog shows is the one the driver plays: the interval's nearest ticks, or a play
// longer than them followed at the tick after its end.
TEST(ModeCommands, ARepeatPlaysAtTheIntervalOnTheGridOrAfterALongerPlay) {
  const struct {
    const char* what;
    TimedMacro macro;
    std::uint32_t periodMs, intervalMs;
    std::uint32_t ticks;
  } cases[] = {
      {"one chord, 100 ms at 1 ms", Chords(1), 1, 100, 100},
      {"one chord, 100 ms at 7 ms", Chords(1), 7, 100, 14},   // 98 ms
      {"one chord, 100 ms at 13 ms", Chords(1), 13, 100, 9},  // 8 ticks < the play's 8 + 1
      {"one chord, 25 ms at 1 ms", Chords(1), 1, 25, 25},
      {"three chords, 25 ms at 1 ms", Chords(3), 1, 25, 31},  // ends at 30
      {"a 500 ms wait, 100 ms at 1 ms", Chords(2, 500), 1, 100, 520},
      {"no macro, 5000 ms at 13 ms", TimedMacro{}, 13, 5000, 385},  // 5005 ms
  };
  for (const auto& c : cases) {
    const RepeatPace pace = PlayedRepeat(c.macro, c.periodMs, c.intervalMs);
    EXPECT_EQ(pace.ticks, c.ticks) << c.what;
    EXPECT_EQ(pace.ms, c.ticks * c.periodMs) << c.what;
  }
}

ModeTexts English() {
  ModeTexts t;
  t.holdMark = "(hold)";
  t.repeatMark = "(repeat %1)";
  t.toggleMark = "(toggle)";
  t.toggleRepeatMark = "(toggle %1)";
  t.holdName = "Mode: holds.";
  t.repeatName = "Mode: every %1 ms.";
  t.toggleHoldName = "Mode: toggle hold.";
  t.toggleRepeatName = "Mode: toggle every %1 ms.";
  return t;
}

TEST(ModeText, EachModeHasItsMarkAndNameAndATapNone) {
  const struct {
    ButtonModeEntry mode;
    const char* mark;
    const char* name;
  } cases[] = {
      {MakeModeEntry(ButtonMode::kTap, 300), "", ""},
      {MakeModeEntry(ButtonMode::kHold), "(hold)", "Mode: holds."},
      {MakeModeEntry(ButtonMode::kRepeat, 100), "(repeat 100)", "Mode: every 100 ms."},
      {MakeModeEntry(ButtonMode::kToggleHold, 100), "(toggle)", "Mode: toggle hold."},
      {MakeModeEntry(ButtonMode::kToggleRepeat, 5000), "(toggle 5000)",
       "Mode: toggle every 5000 ms."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ModeMark(c.mode, English()), c.mark);
    EXPECT_EQ(ModeName(c.mode, English()), c.name);
  }
  ButtonModeEntry later{};
  later.mode = 9;  // a mode of a later version
  EXPECT_EQ(ModeMark(later, English()), "");
}

TEST(ModeText, TheHoverHelpNamesTheModeAndCutsTheHelpAtABlankToFit) {
  const ButtonModeEntry repeat = MakeModeEntry(ButtonMode::kRepeat, 100);
  const ButtonModeEntry tap = MakeModeEntry(ButtonMode::kTap);
  const std::string name = "Mode: every 100 ms.";  // 19 bytes
  const struct {
    const char* what;
    std::string help;
    ButtonModeEntry mode;
    std::size_t maxBytes;
    std::string shown;
  } cases[] = {
      {"room for both", "Ctrl+C", repeat, 255, "Ctrl+C - " + name},
      {"a tap says only the help", "Ctrl+C", tap, 255, "Ctrl+C"},
      {"no help", "", repeat, 255, name},
      {"a help's blanks at its end go", "Ctrl+C ", repeat, 255, "Ctrl+C - " + name},
      {"the help's end goes at a blank", "Ctrl+C, Alt+F4 W", repeat, 32, "Ctrl+C, - " + name},
      {"a help without a blank goes whole", std::string(40, 'x'), repeat, 30, name},
      {"exactly full", "abcd", repeat, 26, "abcd - " + name},
      {"one byte short", "ab cd", repeat, 26, "ab - " + name},
      {"the name alone does not fit", "Ctrl+C", repeat, 12, "Mode: every"},
      {"a long tap help is cut too", "aa bb cc", tap, 6, "aa bb"},
  };
  for (const auto& c : cases) {
    const std::string shown = ModeHoverText(c.help, c.mode, English(), c.maxBytes);
    EXPECT_EQ(shown, c.shown) << c.what;
    EXPECT_LE(shown.size(), c.maxBytes) << c.what;
  }
  // Japanese in its code page: a cut at a blank never splits a double-byte letter.
  const std::string kana = "\x83\x41\x83\x43 \x83\x45\x83\x47";  // two words of two letters
  EXPECT_EQ(ModeHoverText(kana, repeat, English(), 30), "\x83\x41\x83\x43 - " + name);
}

}  // namespace
