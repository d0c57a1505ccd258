#include "editor/recorder/key_recorder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// An extended key is recorded as 0xE0 followed by its scan code, so it takes two bytes of a step.
struct Key {
  std::uint32_t vk;
  std::uint32_t scan;
  bool extended;
  const char* name;
};

const Key kA{'A', 0x1E, false, "A"};
const Key kB{'B', 0x30, false, "B"};
const Key kC{'C', 0x2E, false, "C"};
const Key kS{'S', 0x1F, false, "S"};
const Key kCtrl{kVkControl, 0x1D, false, "Ctrl"};
// Same key code and scan code as kCtrl; the extended flag alone tells them apart. The same goes
// for kAlt and kRightAlt.
const Key kRightCtrl{kVkControl, 0x1D, true, "Right Ctrl"};
const Key kShift{kVkShift, 0x2A, false, "Shift"};
const Key kAlt{kVkMenu, 0x38, false, "Alt"};
const Key kRightAlt{kVkMenu, 0x38, true, "Right Alt"};
const Key kRight{0x27, 0x4D, true, "Right"};
const Key kPause{kVkPause, 0x45, false, "Pause"};
// This name and the next are not the ones recorded: the tests expect "Print Screen" and "Break" in
// the text.
const Key kPrintScreen{kVkSnapshot, 0x37, true, "Prnt Scrn"};
const Key kBreak{kVkCancel, 0x46, true, "Scroll Lock"};

struct Event {
  Key key;
  bool up;
};
Event Down(const Key& k) {
  return {k, false};
}
Event Up(const Key& k) {
  return {k, true};
}

// Builds the keystroke bits of a Windows key message: repeat count 1, scan code from bit 16,
// extended flag in bit 24, and for a release bits 30 and 31. Releasing kRight gives 0xC14D0001. A
// repeated Down leaves bit 30 clear, so nothing in the event itself marks it as a repeat.
HookKeyEvent ToKeyEvent(const Event& e) {
  std::uint32_t data = 1 | (e.key.scan << 16);
  if (e.key.extended) {
    data |= 1u << 24;
  }
  if (e.up) {
    data |= 0xC0000000u;
  }
  return {0, e.key.vk, data, true, e.key.name};
}

// Returns the answer to the last event only; a beep for an earlier one goes unseen. An empty list
// gives a default answer.
RecorderAnswer Feed(KeyRecorder& r, const std::vector<Event>& events) {
  RecorderAnswer last;
  for (const Event& e : events) {
    last = r.HandleKeyEvent(ToKeyEvent(e));
  }
  return last;
}

std::vector<Event> Press(const Key& k) {
  return {Down(k), Up(k)};
}

Bytes StepCounts(const ButtonAssignment& a) {
  Bytes counts(a.keys.stepKeys, a.keys.stepKeys + kMaxSteps);
  // Drops the unused steps at the end, so counts of 2, 1 and eight zeros become {2, 1}. A zero
  // between two used steps would stay visible.
  while (!counts.empty() && counts.back() == 0) {
    counts.pop_back();
  }
  return counts;
}

Bytes KeyBytes(const ButtonAssignment& a) {
  return Bytes(a.keys.keys, a.keys.keys + a.keys.totalKeys);
}

TEST(KeyRecorder, RecordsChordsAndSteps) {
  // In the text '+' joins the keys of one step and a space ends it: "Ctrl+C " is one step of two
  // bytes, "Ctrl A " two steps of one. The counts are of bytes, not keys, so Right Ctrl+A counts 3
  // for 0xE0, 0x1D and 0x1E.
  const struct {
    const char* label;
    std::vector<Event> events;
    const char* text;
    Bytes steps;
    Bytes keys;
    bool closed = false;  // Pause ended it
  } cases[] = {
      {"A", Press(kA), "A ", {1}, {0x1E}},
      {"Ctrl+C", {Down(kCtrl), Down(kC), Up(kC), Up(kCtrl)}, "Ctrl+C ", {2}, {0x1D, 0x2E}},
      {"Ctrl+Shift+S",
       {Down(kCtrl), Down(kShift), Down(kS), Up(kS), Up(kShift), Up(kCtrl)},
       "Ctrl+Shift+S ",
       {3},
       {0x1D, 0x2A, 0x1F}},
      {"Ctrl A", {Down(kCtrl), Up(kCtrl), Down(kA), Up(kA)}, "Ctrl A ", {1, 1}, {0x1D, 0x1E}},
      {"Right", Press(kRight), "Right ", {2}, {0xE0, 0x4D}},
      {"A B Pause",
       {Down(kA), Up(kA), Down(kB), Up(kB), Down(kPause), Up(kPause)},
       "A B ",
       {1, 1},
       {0x1E, 0x30},
       true},
      {"held A repeats", {Down(kA), Down(kA), Down(kA), Up(kA)}, "A ", {1}, {0x1E}},
      {"held Ctrl repeats",
       {Down(kCtrl), Down(kCtrl), Down(kCtrl), Down(kC), Up(kC), Up(kCtrl)},
       "Ctrl+C ",
       {2},
       {0x1D, 0x2E}},
      {"right Ctrl",
       {Down(kRightCtrl), Down(kA), Up(kA), Up(kRightCtrl)},
       "Right Ctrl+A ",
       {3},
       {0xE0, 0x1D, 0x1E}},
      {"right Alt",
       {Down(kRightAlt), Down(kA), Up(kA), Up(kRightAlt)},
       "Right Alt+A ",
       {3},
       {0xE0, 0x38, 0x1E}},
      {"Print Screen", Press(kPrintScreen), "Print Screen ", {2}, {0xE0, 0x37}},
      {"Ctrl+Break",
       {Down(kCtrl), Down(kBreak), Up(kBreak), Up(kCtrl)},
       "Ctrl+Break ",
       {3},
       {0x1D, 0xE0, 0x46}},
      {"second key after a chord begins a step",
       {Down(kCtrl), Down(kC), Up(kC), Down(kA), Up(kA), Up(kCtrl)},
       "Ctrl+C A ",
       {2, 1},
       {0x1D, 0x2E, 0x1E}},
      {"Alt joins a held Ctrl",
       {Down(kCtrl), Down(kAlt), Up(kAlt), Up(kCtrl)},
       "Ctrl+Alt ",
       {2},
       {0x1D, 0x38}},
  };
  for (const auto& c : cases) {
    KeyRecorder r;
    Feed(r, c.events);
    EXPECT_STREQ(r.recording().text, c.text) << c.label;
    EXPECT_EQ(StepCounts(r.recording()), c.steps) << c.label;
    EXPECT_EQ(KeyBytes(r.recording()), c.keys) << c.label;
    // The step counter equals the number of steps until Pause replaces it with kRecordingClosed;
    // the recorded keys stay.
    EXPECT_EQ(r.recordSteps(),
              c.closed ? kRecordingClosed : static_cast<std::int32_t>(c.steps.size()))
        << c.label;
  }
}

TEST(KeyRecorder, AnswersBeepAndUpdate) {
  KeyRecorder r;
  const struct {
    const char* label;
    Event event;
    bool beep;
    bool post;
    bool pauseClosed = false;  // only the event that closes it says so
  } steps[] = {
      {"key down before any key", Down(kA), false, false},
      {"first key taken", Up(kA), false, true},
      {"later key down reposts", Down(kB), false, true},
      {"Pause press closes", Down(kPause), true, false, true},
      {"Pause release", Up(kPause), true, false},
      {"a key after Pause", Up(kB), true, false},
      {"Pause again", Down(kPause), true, false},
  };
  for (const auto& s : steps) {
    const RecorderAnswer a = r.HandleKeyEvent(ToKeyEvent(s.event));
    EXPECT_EQ(a.beep, s.beep) << s.label;
    EXPECT_EQ(a.postUpdate, s.post) << s.label;
    EXPECT_EQ(a.pauseClosed, s.pauseClosed) << s.label;
  }
  EXPECT_STREQ(r.recording().text, "A ");
}

TEST(KeyRecorder, IgnoresEventsItMustPassOn) {
  // The first event has a code other than 0, the other two belong to a window that is not in
  // front. None may leave a trace, and the Ctrl press must not count as held, or the next key
  // would wrongly join it.
  KeyRecorder r;
  HookKeyEvent notAction = ToKeyEvent(Up(kA));
  notAction.code = 3;
  HookKeyEvent elsewhere = ToKeyEvent(Up(kA));
  elsewhere.targetInFront = false;
  HookKeyEvent ctrlElsewhere = ToKeyEvent(Down(kCtrl));
  ctrlElsewhere.targetInFront = false;
  for (const HookKeyEvent& e : {notAction, elsewhere, ctrlElsewhere}) {
    const RecorderAnswer a = r.HandleKeyEvent(e);
    EXPECT_FALSE(a.beep);
    EXPECT_FALSE(a.postUpdate);
  }
  EXPECT_EQ(r.recordSteps(), 0);
  EXPECT_EQ(r.ctrl().down, 0);
  EXPECT_EQ(r.recording().text[0], '\0');
}

TEST(KeyRecorder, AHundredStepsAreTakenAndTheNextClosesTheRecording) {
  // "A B C A B C ..." : the record holds the first ten chords, the timed macro all of them, the
  // text as many names as its field holds.
  const Key keys[] = {kA, kB, kC};
  KeyRecorder r;
  for (int i = 0; i < kMaxTimedSteps; ++i) {
    const RecorderAnswer a = Feed(r, Press(keys[i % 3]));
    ASSERT_FALSE(a.beep) << i;
    ASSERT_TRUE(a.postUpdate) << i;
  }
  ASSERT_EQ(r.recordSteps(), kMaxTimedSteps);
  const TimedMacro& t = r.timedRecording();
  ASSERT_EQ(t.stepCount, kMaxTimedSteps);
  for (int i = 0; i < kMaxTimedSteps; ++i) {
    EXPECT_EQ(t.step[i].keyCount, 1) << i;
    EXPECT_EQ(t.step[i].keys[0], keys[i % 3].scan) << i;
    EXPECT_EQ(StepWaitMs(t.step[i]), 0u) << i;  // pauses not kept
  }
  EXPECT_TRUE(TimedMacroValid(t));
  EXPECT_TRUE(r.RecordingIsTimed());
  PackedRecord legacy;
  LegacyRecordOf(t, legacy);
  EXPECT_EQ(std::memcmp(legacy.stepKeys, r.recording().keys.stepKeys, sizeof legacy.stepKeys), 0);
  EXPECT_EQ(std::memcmp(legacy.keys, r.recording().keys.keys, sizeof legacy.keys), 0);
  EXPECT_EQ(r.recording().keys.totalKeys, 10);
  EXPECT_EQ(std::strlen(r.recording().text), 200u);  // "A B C " ... all of it fits

  const ButtonAssignment full = r.recording();
  const RecorderAnswer a = Feed(r, Press(kB));
  EXPECT_TRUE(a.beep);
  EXPECT_FALSE(a.postUpdate);
  EXPECT_FALSE(a.pauseClosed);  // full, not ended: the idle stop ends it, further keys beep
  EXPECT_EQ(r.recordSteps(), kRecordingClosed);
  EXPECT_EQ(std::memcmp(&r.recording(), &full, sizeof full), 0);
  EXPECT_EQ(r.timedRecording().stepCount, kMaxTimedSteps);
  EXPECT_TRUE(Feed(r, {Down(kCtrl)}).beep);
  EXPECT_EQ(r.timedRecording().stepCount, kMaxTimedSteps);

  // Ten chords or fewer without pauses need no timed macro: the record plays them as they are.
  KeyRecorder ten;
  for (int i = 0; i < kMaxSteps; ++i) {
    Feed(ten, Press(kA));
  }
  EXPECT_FALSE(ten.RecordingIsTimed());
  Feed(ten, Press(kA));
  EXPECT_TRUE(ten.RecordingIsTimed());
}

TEST(KeyRecorder, KeptPausesAreWhatThePlayerWaitedBeyondTheChordOnTheTickGrid) {
  // A chord plays 11 ticks before the next begins; a pause is the rest of the gap between the
  // chords' first keys, on the grid of the period (a half rounded up), at most 60 000 ms.
  const struct {
    std::uint32_t periodMs;
    std::uint32_t gapMs;  // from the first chord's key to the second's
    std::uint32_t waitMs;
  } cases[] = {
      {1, 5, 0},         {1, 11, 0},        {1, 12, 1},         {1, 511, 500},
      {7, 77, 0},        {7, 80, 0},        {7, 81, 7},         {7, 577, 497},  // 500: 71 ticks
      {7, 578, 504},     {13, 143, 0},      {13, 650, 507},     {1, 60011, 60000},
      {1, 90000, 60000}, {7, 90000, 59997}, {13, 90000, 59995},
  };
  for (const auto& c : cases) {
    KeyRecorder r;
    r.KeepPauses(true, c.periodMs);
    // A goes up at 1000 (taken then); Ctrl goes down gapMs later, C joins it after a further
    // 3000 ms, which is no pause: a chord's keys are one step.
    const std::uint32_t start = 0xFFFFFF00u;  // the clock wraps in between
    auto at = [](const Event& e, std::uint32_t ms) {
      HookKeyEvent k = ToKeyEvent(e);
      k.timeMs = ms;
      return k;
    };
    r.HandleKeyEvent(at(Down(kA), start - 50));
    r.HandleKeyEvent(at(Up(kA), start));
    r.HandleKeyEvent(at(Down(kCtrl), start + c.gapMs));
    r.HandleKeyEvent(at(Down(kC), start + c.gapMs + 3000));
    r.HandleKeyEvent(at(Up(kC), start + c.gapMs + 3000));
    r.HandleKeyEvent(at(Up(kCtrl), start + c.gapMs + 3001));
    const TimedMacro& t = r.timedRecording();
    ASSERT_EQ(t.stepCount, 2) << c.periodMs << " " << c.gapMs;
    EXPECT_EQ(StepWaitMs(t.step[0]), c.waitMs) << c.periodMs << " " << c.gapMs;
    EXPECT_EQ(StepWaitMs(t.step[1]), 0u);  // nothing after the last chord
    EXPECT_EQ(r.RecordingIsTimed(), c.waitMs != 0);
    EXPECT_TRUE(TimedMacroValid(t));
    EXPECT_STREQ(r.recording().text, "A Ctrl+C ");
  }

  // Off keeps today's recording: the same gap waits nothing.
  KeyRecorder off;
  off.KeepPauses(false, 7);
  HookKeyEvent a = ToKeyEvent(Up(kA));
  HookKeyEvent b = ToKeyEvent(Up(kB));
  a.timeMs = 100;
  b.timeMs = 5100;
  off.HandleKeyEvent(a);
  off.HandleKeyEvent(b);
  EXPECT_EQ(StepWaitMs(off.timedRecording().step[0]), 0u);
  EXPECT_FALSE(off.RecordingIsTimed());
}

// Brings the recording's text to exactly `length` characters through chords of modifiers whose
// names are as long as needed: each key adds its name and one separator, at most 20 characters,
// and a chord holds at most eight keys.
void FillText(KeyRecorder& r, std::size_t length) {
  std::size_t left = length;
  while (left > 0) {
    for (int inChord = 0; inChord < 8 && left > 0; ++inChord) {
      // Leave at least two characters for the last key: a one-character name and its separator.
      const std::size_t piece = left > 22 ? 20 : (left > 20 ? left - 2 : left);
      // One character of the piece is left for the separator. For 250 the pieces are twelve of 20
      // and one of 10, spread over two chords.
      const std::string name(piece - 1, 'x');
      // Ctrl is pressed first and held, so the Shift presses after it join its step; releasing it
      // after the inner loop ends the chord.
      if (inChord == 0) {
        Feed(r, {Down({kVkControl, 0x1D, false, name.c_str()})});
      } else {
        const Key shift{kVkShift, 0x2A, false, name.c_str()};
        Feed(r, {Down(shift), Up(shift)});
      }
      left -= piece;
    }
    Feed(r, {Up(kCtrl)});
  }
}

TEST(KeyRecorder, TextNeverPassesItsField) {
  // A key whose name would carry the text past 255 characters is still taken, but the text stops
  // there: later names, however short, are left out too, so the text is the macro's beginning.
  const struct {
    std::size_t textLength;
    const char* name;
    bool named;
  } cases[] = {
      {250, "ABCD", true},                        // 250 + 4 + 1 = 255
      {250, "ABCDE", false},                      // 256
      {235, "NineteenCharacters!", true},         // 235 + 19 + 1 = 255
      {235, "NineteenCharacters!AndMore", true},  // names are cut to 19 characters
      {251, "ABCD", false},
      {254, "A", false},
  };
  for (const auto& c : cases) {
    KeyRecorder r;
    FillText(r, c.textLength);
    ASSERT_EQ(std::strlen(r.recording().text), c.textLength);
    const std::int32_t steps = r.recordSteps();
    const std::uint8_t keys = r.recording().keys.totalKeys;
    const Key named{'A', 0x1E, false, c.name};
    const RecorderAnswer a = Feed(r, Press(named));
    const std::size_t length = std::strlen(r.recording().text);
    EXPECT_LE(length, 255u);
    EXPECT_FALSE(a.beep) << c.textLength << " " << c.name;
    EXPECT_EQ(r.recording().keys.totalKeys, keys + 1) << c.textLength << " " << c.name;
    EXPECT_EQ(r.recordSteps(), steps + 1);
    EXPECT_EQ(length > c.textLength, c.named) << c.textLength << " " << c.name;
    if (!c.named) {
      const std::string before = r.recording().text;
      Feed(r, Press(kB));
      EXPECT_EQ(r.recording().text, before);
      EXPECT_EQ(r.recordSteps(), steps + 2);
    }
  }
}

TEST(KeyRecorder, AStepHoldsAtMostEightKeyBytes) {
  // Re-pressing Shift while Ctrl is held joins the same step again and again.
  KeyRecorder r;
  Feed(r, {Down(kCtrl)});
  for (int i = 0; i < 7; ++i) {
    Feed(r, {Down(kShift), Up(kShift)});
  }
  // One Ctrl and seven Shifts of one byte each fill the step.
  ASSERT_EQ(r.recording().keys.stepKeys[0], 8);
  const std::string text = r.recording().text;
  // Refused already on the press, with text and count left alone. The recording is not closed by
  // this, unlike after an eleventh step.
  EXPECT_TRUE(Feed(r, {Down(kShift)}).beep);
  EXPECT_EQ(r.recording().keys.stepKeys[0], 8);
  EXPECT_EQ(r.recording().text, text);
  // The refused key can still begin the next step once the chord is over.
  Feed(r, {Up(kShift), Up(kCtrl)});
  EXPECT_FALSE(Feed(r, Press(kA)).beep);
  EXPECT_EQ(StepCounts(r.recording()), (Bytes{8, 1}));

  // An extended key does not squeeze its two bytes into the one left.
  KeyRecorder x;
  Feed(x, {Down(kCtrl)});
  for (int i = 0; i < 6; ++i) {
    Feed(x, {Down(kShift), Up(kShift)});
  }
  ASSERT_EQ(x.recording().keys.stepKeys[0], 7);
  // 7 + 2 would be 9 bytes. The key is refused whole, without leaving a lone 0xE0 behind.
  EXPECT_TRUE(Feed(x, {Down(kRightAlt)}).beep);
  EXPECT_EQ(x.recording().keys.stepKeys[0], 7);
  EXPECT_EQ(x.recording().keys.totalKeys, 7);
}

TEST(KeyRecorder, ClearingKeepsTheModifierState) {
  KeyRecorder r;
  // Ctrl is deliberately not released before the recording is cleared.
  Feed(r, {Down(kCtrl), Down(kC), Up(kC)});
  r.ClearRecording();
  EXPECT_EQ(r.recordSteps(), 0);
  EXPECT_EQ(r.recording().text[0], '\0');
  // Ctrl is still held from before: its repeats add nothing, and A begins the first step.
  Feed(r, {Down(kCtrl), Down(kCtrl), Down(kA), Up(kA)});
  // No "Ctrl+" in front: a modifier enters the recording when it goes down, and that press was
  // cleared away with the old recording.
  EXPECT_STREQ(r.recording().text, "A ");
  EXPECT_EQ(KeyBytes(r.recording()), (Bytes{0x1E}));
}

}  // namespace
