// The window's side of a recording: phases, the blinking prompt and the idle stop, the updates.
#include <vector>

#include "editor/recorder/key_recorder.h"
#include "editor/session/recording_timer.h"
#include "editor/session/window_rules.h"
#include "editor/session/mode_commands.h"
#include "tests/editor/session/session_fixture.h"

namespace {

// Ticks until the timer stops the recording; `keyAtTick` gives ticks (1-based) before which a
// key arrives. Returns the tick that stopped it (0 if none within `limit`).
int TicksUntilStop(RecordingTimer& timer, EditorSession& session,
                   const std::vector<int>& keyAtTick = {}, int limit = 100) {
  for (int tick = 1; tick <= limit; ++tick) {
    for (int key : keyAtTick) {
      if (key == tick) {
        session.OnRecordUpdate(Keys("A ", 1));
      }
    }
    if (timer.Tick(session.m_selectedPanel, session.m_recordIdle).stop) {
      return tick;
    }
  }
  return 0;
}

TEST_F(SessionTest, IdleStopWithoutKeysAtTheThirteenthTick) {
  RecordingTimer timer;
  session.SelectPanel(1);
  EXPECT_EQ(TicksUntilStop(timer, session), 13);  // 2.6 s at 200 ms
  EXPECT_EQ(session.m_recordIdle, 0);
  // Another panel restarts the count: again seven ticks to the first check, six to the next.
  session.SelectPanel(2);
  EXPECT_EQ(TicksUntilStop(timer, session), 13);
}

TEST_F(SessionTest, IdleStopBetweenOneAndAHalfTwoSecondsAfterTheLastKey) {
  // A key just before each possible tick of two cycles: the stop comes 6 to 12 ticks later.
  for (int lastKey = 1; lastKey <= 20; ++lastKey) {
    SCOPED_TRACE(lastKey);
    RecordingTimer timer;
    EditorSession fresh;
    fresh.SelectPanel(3);
    std::vector<int> keys;
    for (int k = 1; k <= lastKey; ++k) {
      keys.push_back(k);
    }
    const int stop = TicksUntilStop(timer, fresh, keys);
    ASSERT_GT(stop, 0);
    const int afterLastKeyMs = (stop - lastKey) * static_cast<int>(kRecordingTickMs);
    EXPECT_GE(afterLastKeyMs, 1200);
    EXPECT_LE(afterLastKeyMs, 2400);
  }
}

TEST_F(SessionTest, PromptBlinksEveryTickAndTheMarkCarriesOver) {
  RecordingTimer timer;
  session.SelectPanel(1);
  std::vector<bool> shown;
  for (int tick = 0; tick < 7; ++tick) {
    shown.push_back(timer.Tick(1, session.m_recordIdle).showPrompt);
  }
  EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false, true, false, true}));
  // The seventh tick was a check that found no key: a recording broken off now (by a menu)
  // leaves the mark, so the next one on this panel ends at its first check without a key.
  EXPECT_EQ(session.m_recordIdle, 1);
  session.EndRecording(panels, true);
  EXPECT_EQ(session.m_recordIdle, 1);
  EXPECT_EQ(TicksUntilStop(timer, session), 6);
}

TEST_F(SessionTest, RecordingPhasesFollowTheWindowAndTheRecorder) {
  KeyRecorder recorder;
  EXPECT_EQ(session.Phase(recorder.recordSteps()), RecordingPhase::kRest);
  session.SelectPanel(1);
  EXPECT_FALSE(session.StartRecording(false));  // no player: no recording
  EXPECT_EQ(session.Phase(recorder.recordSteps()), RecordingPhase::kRest);
  EXPECT_TRUE(session.StartRecording(true));
  EXPECT_EQ(session.m_keyboardActive, 0);
  EXPECT_EQ(session.Phase(recorder.recordSteps()), RecordingPhase::kOpen);
  const HookKeyEvent pause{0, kVkPause, 0x00450001u, true, "Pause"};
  EXPECT_TRUE(recorder.HandleKeyEvent(pause).beep);
  EXPECT_EQ(session.Phase(recorder.recordSteps()), RecordingPhase::kClosed);
  session.EndRecording(panels, true);
  EXPECT_EQ(session.Phase(recorder.recordSteps()), RecordingPhase::kRest);
  EXPECT_EQ(session.m_keyboardActive, 1);
}

TEST_F(SessionTest, RecordUpdatesReachTheSelectedPanel) {
  const struct {
    int panel;
    const char* text;
    RecordUpdate action;
    bool changed;
  } cases[] = {
      {1, "Ctrl+C ", RecordUpdate::kShowOnPanel, true},
      {6, "A B ", RecordUpdate::kShowOnPanel, true},
      {7, "A ", RecordUpdate::kNoPanel, true},
      {0, "A ", RecordUpdate::kIgnored, true},
      {2, "Pause ", RecordUpdate::kEndRecording, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    session = EditorSession{};
    session.m_recordIdle = 1;
    session.SelectPanel(c.panel);
    EXPECT_EQ(session.OnRecordUpdate(Keys(c.text, 1)), c.action);
    EXPECT_EQ(session.Changed(), c.changed);
    EXPECT_EQ(session.m_recordIdle, 0);
  }
}

TEST(WindowRules, OneControllerButtonAloneSelectsItsPanel) {
  const struct {
    std::uint32_t buttons;
    int panel;
  } cases[] = {{0, 0},  {1, 1}, {2, 2},  {4, 3},    {8, 4},          {16, 5},
               {32, 6}, {3, 0}, {64, 0}, {0x21, 0}, {0x80000000u, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(PanelForButtons(c.buttons), c.panel) << c.buttons;
  }
}

TEST(WindowRules, HoverTextsAndTheScrollingTitle) {
  const struct {
    int control, text, panel;
  } cases[] = {{301, 6, 0},  {302, 7, 0},  {303, 10, 0}, {304, 8, 0},  {305, 9, 0},
               {315, 11, 0}, {314, 12, 0}, {317, 15, 1}, {320, 15, 4}, {322, 15, 6},
               {323, 5, 0},  {331, 5, 0},  {0, 5, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(HoverTextFor(c.control), c.text) << c.control;
    EXPECT_EQ(PanelOfControl(c.control), c.panel) << c.control;
  }
  char title[] = "Zolvan  ";
  RotateTitle(title);
  EXPECT_STREQ(title, "olvan  Z");
  for (int i = 0; i < 7; ++i) {
    RotateTitle(title);
  }
  EXPECT_STREQ(title, "Zolvan  ");
  char empty[] = "";
  RotateTitle(empty);
  EXPECT_STREQ(empty, "");
}

// What a recording leaves for the message area to say, and what clears it.
TEST_F(SessionTest, ARecordingLeavesItsNoteForTheMessageArea) {
  session.SelectPanel(1);
  ASSERT_TRUE(session.StartRecording(true));
  session.OnRecordUpdate(Keys("X ", 1));
  session.EndRecording(panels, true);
  EXPECT_EQ(session.m_restNote, RestNote::kRecorded);
  EXPECT_FALSE(session.EndAtPause());  // at rest: a late Pause message ends nothing
  // A reset at rest (a menu, a tree click) is no recording: the note stays.
  session.EndRecording(panels, true);
  EXPECT_EQ(session.m_restNote, RestNote::kRecorded);

  // The next recording takes no key: it says so, whatever came before.
  ASSERT_TRUE(session.StartRecording(true));
  session.EndRecording(panels, true);
  EXPECT_EQ(session.m_restNote, RestNote::kRecordedNothing);
  // A "Pause " update ends the recording and is no key.
  ASSERT_TRUE(session.StartRecording(true));
  EXPECT_EQ(session.OnRecordUpdate(Keys("Pause ", 0)), RecordUpdate::kEndRecording);
  session.EndRecording(panels, true);
  EXPECT_EQ(session.m_restNote, RestNote::kRecordedNothing);

  // Without a player nothing records and nothing is noted.
  session.ClearRestNote();
  EXPECT_FALSE(session.StartRecording(false));
  session.EndRecording(panels, false);
  EXPECT_EQ(session.m_restNote, RestNote::kNone);
}

// Pause ends the recording in place of the idle stop, and like it leaves no idle mark behind: the
// next recording waits its whole time for a first key.
TEST_F(SessionTest, AnEndAtPauseLeavesTheNextRecordingItsWholeTime) {
  RecordingTimer timer;
  session.SelectPanel(1);
  ASSERT_TRUE(session.StartRecording(true));
  session.OnRecordUpdate(Keys("A ", 1));
  for (int tick = 0; tick < 7; ++tick) {  // past a check after the key: the mark is set
    ASSERT_FALSE(timer.Tick(1, session.m_recordIdle).stop);
  }
  ASSERT_EQ(session.m_recordIdle, 1);
  EXPECT_TRUE(session.EndAtPause());
  session.EndRecording(panels, true);
  EXPECT_EQ(session.m_recordIdle, 0);
  ASSERT_TRUE(session.StartRecording(true));
  EXPECT_EQ(TicksUntilStop(timer, session), 12);  // two checks, not one
}

TEST_F(SessionTest, AChangeIsNotedOnlyWhenItSetTheChangedFlag) {
  session.ClearChanged();
  session.SelectPanel(2);
  // Copy changes nothing.
  panels.shown[1] = Keys("A ", 1);
  session.RunEditCommand(kCmdCopy, panels);
  session.NoteChange();
  EXPECT_EQ(session.m_restNote, RestNote::kNone);
  ASSERT_TRUE(session.ChooseMode(kCmdModeHold, 0, panels, true));
  session.NoteChange();
  EXPECT_EQ(session.m_restNote, RestNote::kChanged);
  session.ClearRestNote();  // Save, or another tree item
  EXPECT_EQ(session.m_restNote, RestNote::kNone);
}

}  // namespace
