#include "simulator/simulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// A table whose record `rec` plays the given chords.
MacroTable TableWith(int rec, std::initializer_list<std::initializer_list<std::uint8_t>> steps) {
  MacroTable t{};
  MacroRecord& r = t.record[rec];
  int j = 0;
  for (const auto& chord : steps) {
    int i = 0;
    for (std::uint8_t key : chord) {
      r.slot[j][i++] = key;
    }
    r.keyCount[j++] = static_cast<std::uint8_t>(i);
  }
  r.stepCount = static_cast<std::uint8_t>(j);
  return t;
}

std::vector<std::string> Simulate(const MacroTable& table, const char* scriptText) {
  const ScriptResult parsed = ParseScript(scriptText);
  EXPECT_TRUE(parsed.ok) << parsed.error;
  std::vector<std::string> lines;
  RunSimulation(table, parsed.script, [&](const std::string& line) { lines.push_back(line); });
  return lines;
}

struct RunCase {
  const char* name;
  MacroTable table;
  const char* script;
  std::vector<std::string> lines;
};

TEST(RunSimulation, PlaysWhatThePollsSeeAtTheTicksTheDriverForcesThem) {
  const MacroTable ctrlC = TableWith(4, {{0x1D, 0x2E}});
  const RunCase cases[] = {
      {"the typical event: the first poll sees button 1, the chord is held 8 ticks",
       ctrlC,
       "at 0 press 1\nat 200 release 1\nuntil 400\n",
       {"tick 0  0 ms  button 1 pressed",
        "tick 124  124 ms  poll  button word 01  asks for record 4",
        "tick 124  124 ms  down  1D 2E   Ctrl C", "tick 132  132 ms  up    9D AE   Ctrl C",
        "tick 200  200 ms  button 1 released"}},
      {"a press between two polls is never seen",
       ctrlC,
       "at 10 press 1\nat 120 release 1\nuntil 300\n",
       {"tick 10  10 ms  button 1 pressed", "tick 120  120 ms  button 1 released"}},
      {"a release in the poll's own ms comes before the poll",
       ctrlC,
       "at 0 press 1\nat 124 release 1\nuntil 300\n",
       {"tick 0  0 ms  button 1 pressed", "tick 124  124 ms  button 1 released"}},
      {"a held button plays again at the polls 250 ms or more after the poll that first saw it",
       ctrlC,
       "at 0 press 1\nat 550 release 1\nuntil 550\n",
       {"tick 0  0 ms  button 1 pressed",
        "tick 124  124 ms  poll  button word 01  asks for record 4",
        "tick 124  124 ms  down  1D 2E   Ctrl C", "tick 132  132 ms  up    9D AE   Ctrl C",
        "tick 248  248 ms  poll  button word 01  asks for record 4",
        "tick 372  372 ms  poll  button word 01  asks for record 4",
        "tick 496  496 ms  poll  button word 01  asks for record 4",
        "tick 496  496 ms  down  1D 2E   Ctrl C", "tick 504  504 ms  up    9D AE   Ctrl C",
        "tick 550  550 ms  button 1 released"}},
      {"steps after the first wait 3 ticks after the previous key-up; E0 keys stay whole",
       TableWith(5, {{0x2A, 0x23}, {0xE0, 0x48}}),
       "at 0 press 2\nat 130 release 2\nuntil 200\n",
       {"tick 0  0 ms  button 2 pressed",
        "tick 124  124 ms  poll  button word 02  asks for record 5",
        "tick 124  124 ms  down  2A 23   Shift H", "tick 130  130 ms  button 2 released",
        "tick 132  132 ms  up    AA A3   Shift H", "tick 135  135 ms  down  E0 48   Up",
        "tick 143  143 ms  up    E0 C8   Up"}},
      {"axis 3 above one and a half times its centre (taken at the first poll) is button 6",
       TableWith(9, {{0x3B}}),
       "at 200 axis 3 1501\nat 300 axis 3 1000\nuntil 400\n",
       {"tick 200  200 ms  axis 3 at 1501 reads",
        "tick 248  248 ms  poll  button word 20  asks for record 9",
        "tick 248  248 ms  down  3B   F1", "tick 256  256 ms  up    BB   F1",
        "tick 300  300 ms  axis 3 at 1000 reads"}},
      {"a stuck axis makes the poll fail, so nothing is seen; the agent then tries joystick 1",
       ctrlC,
       "at 0 press 1\nat 0 axis 0 stuck\nuntil 130\n",
       {"tick 0  0 ms  button 1 pressed", "tick 0  0 ms  axis 0 stuck",
        "tick 124  124 ms  poll failed: an axis one-shot did not run out",
        "tick 124  124 ms  joystick 1 poll failed: an axis one-shot did not run out"}},
      {"two held buttons are served in turn: the second is queued at the next poll",
       [] {
         MacroTable t = TableWith(4, {{0x1E}});
         t.record[6] = TableWith(6, {{0x30}}).record[6];
         return t;
       }(),
       "at 0 press 1\nat 0 press 3\nat 300 release 1\nat 300 release 3\n",
       {"tick 0  0 ms  button 1 pressed", "tick 0  0 ms  button 3 pressed",
        "tick 124  124 ms  poll  button word 05  asks for records 4, 6",
        "tick 124  124 ms  down  1E   A", "tick 132  132 ms  up    9E   A",
        "tick 248  248 ms  poll  button word 05  asks for records 4, 6",
        "tick 248  248 ms  down  30   B", "tick 256  256 ms  up    B0   B",
        "tick 300  300 ms  button 1 released", "tick 300  300 ms  button 3 released"}},
  };
  for (const RunCase& c : cases) {
    EXPECT_EQ(Simulate(c.table, c.script), c.lines) << c.name;
  }
}

// At a slower period the timeline in ticks is the same and each tick lasts the period: the poll
// at 124 ms is answered by the tick that ends its period (tick 18, 126 ms), the chord is held 8
// ticks (56 ms) and the keys are up 3 ticks (21 ms) before the next chord.
TEST(RunSimulation, ASlowerPeriodStretchesEveryChordAndGapInMilliseconds) {
  const ScriptResult parsed = ParseScript("at 0 press 2\nat 130 release 2\nuntil 300\n");
  ASSERT_TRUE(parsed.ok);
  std::vector<std::string> lines;
  RunSimulation(
      TableWith(5, {{0x1E}, {0x1E}}), parsed.script,
      [&](const std::string& line) { lines.push_back(line); }, 7);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "tick 0  0 ms  button 2 pressed",
                       "tick 18  124 ms  poll  button word 02  asks for record 5",
                       "tick 18  126 ms  down  1E   A",
                       "tick 19  130 ms  button 2 released",
                       "tick 26  182 ms  up    9E   A",
                       "tick 29  203 ms  down  1E   A",
                       "tick 37  259 ms  up    9E   A",
                   }));
}

// A game that reads the keyboard's state once a frame, at every phase and up to the allowed
// lateness, against a ten-step macro that repeats a key in two steps: at its rate's period it sees
// every step down and every release; at the 1 ms tick it misses most.
struct ReaderSaw {
  int downs = 0;     // reads that found a new step's key down
  int releases = 0;  // reads that found the keys up between two steps
};

ReaderSaw ReadAtFrames(std::uint32_t fps, std::uint32_t periodMs, std::uint32_t phaseUs,
                       std::uint32_t lateUs) {
  // The passes of one press, in ms.
  const MacroTable table = TableWith(
      4, {{0x1E}, {0x1E}, {0x30}, {0x2E}, {0x20}, {0x12}, {0x21}, {0x22}, {0x23}, {0x17}});
  const ScriptResult parsed = ParseScript("at 0 press 1\nat 130 release 1\nuntil 2000\n");
  std::vector<std::pair<std::uint64_t, bool>> passes;  // ms, key down
  RunSimulation(
      table, parsed.script,
      [&](const std::string& line) {
        const auto ms = line.find(" ms  ");
        const bool down = line.find(" ms  down") != std::string::npos;
        if (down || line.find(" ms  up") != std::string::npos) {
          const auto start = line.rfind("  ", ms - 1) + 2;
          passes.emplace_back(std::stoull(line.substr(start, ms - start)), down);
        }
      },
      periodMs);
  EXPECT_EQ(passes.size(), 20u);
  // Key state over time, in microseconds: down from a down pass to the next up pass.
  auto keyDown = [&](std::uint64_t us) {
    bool state = false;
    for (const auto& [ms, down] : passes) {
      if (ms * 1000 <= us) {
        state = down;
      }
    }
    return state;
  };
  ReaderSaw saw;
  const std::uint64_t frameUs = 1000000 / fps;
  bool last = false;
  unsigned seed = phaseUs + 1;
  for (std::uint64_t grid = phaseUs; grid < 2000000; grid += frameUs) {
    seed = seed * 1103515245 + 12345;
    const bool now = keyDown(grid + (seed >> 8) % (lateUs + 1));
    saw.downs += now && !last ? 1 : 0;
    saw.releases += !now && last ? 1 : 0;
    last = now;
  }
  return saw;
}

TEST(RunSimulation, AGameReadingAtItsRateSeesEveryStepAtItsTimingsPeriod) {
  for (const KeyTiming timing : {KeyTiming::kFrames60, KeyTiming::kFrames30}) {
    const std::uint32_t fps = KeyTimingFrames(timing);
    const std::uint32_t period = KeyTimingPeriodMs(timing);
    for (std::uint32_t phase = 0; phase < 1000000 / fps; phase += 250) {
      SCOPED_TRACE(testing::Message() << fps << " frames, phase " << phase << " us");
      const ReaderSaw saw = ReadAtFrames(fps, period, phase, kFrameLateMs * 1000);
      EXPECT_EQ(saw.downs, 10);
      EXPECT_EQ(saw.releases, 10);
    }
    // At the 1 ms tick the same reader misses steps.
    const ReaderSaw standard = ReadAtFrames(fps, kStandardTickMs, 0, 0);
    EXPECT_LT(standard.downs, 10) << fps << " frames at 1 ms";
  }
}

}  // namespace

namespace {

std::vector<std::string> SimulateHolding(const MacroTable& table, const char* scriptText,
                                         std::uint32_t periodMs, std::uint32_t hold, bool ownPoll) {
  const ScriptResult parsed = ParseScript(scriptText);
  EXPECT_TRUE(parsed.ok) << parsed.error;
  std::vector<std::string> lines;
  RunSimulation(
      table, parsed.script, [&](const std::string& line) { lines.push_back(line); }, periodMs, hold,
      ownPoll);
  return lines;
}

// A held button's timeline: down at the press, up at the release when the host polls on each
// change; at the agent's next poll after the release when only the agent polls.
TEST(RunSimulation, AHeldButtonKeepsItsChordDownFromThePressToTheRelease) {
  const MacroTable a = TableWith(4, {{0x1E}});
  const char* script = "at 200 press 1\nat 800 release 1\nuntil 1000\n";
  const std::vector<std::string> ownPoll = SimulateHolding(a, script, 1, 0x1, true);
  const std::vector<std::string> expected = {
      "tick 200  200 ms  button 1 pressed",
      "tick 200  200 ms  own poll  button word 01",
      "tick 200  200 ms  down  1E   A",
      "tick 248  248 ms  poll  button word 01  asks for record 4",
      "tick 372  372 ms  poll  button word 01  asks for record 4",
      "tick 496  496 ms  poll  button word 01  asks for record 4",
      "tick 620  620 ms  poll  button word 01  asks for record 4",
      "tick 744  744 ms  poll  button word 01  asks for record 4",
      "tick 800  800 ms  button 1 released",
      "tick 800  800 ms  own poll  button word 00",
      "tick 800  800 ms  up    9E   A"};
  EXPECT_EQ(ownPoll, expected);
  const std::vector<std::string> agentOnly = SimulateHolding(a, script, 1, 0x1, false);
  ASSERT_FALSE(agentOnly.empty());
  EXPECT_EQ(agentOnly.back(), "tick 868  868 ms  up    9E   A");
  // At a game's key timing the key is still down from the press to the release.
  const std::vector<std::string> slow = SimulateHolding(a, script, 13, 0x1, true);
  ASSERT_FALSE(slow.empty());
  EXPECT_EQ(slow.back(), "tick 62  800 ms  up    9E   A");
  // Without the choice the press taps once.
  const std::vector<std::string> tap = SimulateHolding(a, script, 1, 0, true);
  EXPECT_EQ(std::count(tap.begin(), tap.end(), "tick 208  208 ms  up    9E   A"), 1);
}

}  // namespace
