#include "simulator/simulation.h"

#include <gtest/gtest.h>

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
       {"tick 0  button 1 pressed", "tick 124  poll  button word 01  asks for record 4",
        "tick 124  down  1D 2E   Ctrl C", "tick 132  up    9D AE   Ctrl C",
        "tick 200  button 1 released"}},
      {"a press between two polls is never seen",
       ctrlC,
       "at 10 press 1\nat 120 release 1\nuntil 300\n",
       {"tick 10  button 1 pressed", "tick 120  button 1 released"}},
      {"a release in the poll's own ms comes before the poll",
       ctrlC,
       "at 0 press 1\nat 124 release 1\nuntil 300\n",
       {"tick 0  button 1 pressed", "tick 124  button 1 released"}},
      {"a held button plays again at every poll",
       ctrlC,
       "at 0 press 1\nat 300 release 1\nuntil 300\n",
       {"tick 0  button 1 pressed", "tick 124  poll  button word 01  asks for record 4",
        "tick 124  down  1D 2E   Ctrl C", "tick 132  up    9D AE   Ctrl C",
        "tick 248  poll  button word 01  asks for record 4", "tick 248  down  1D 2E   Ctrl C",
        "tick 256  up    9D AE   Ctrl C", "tick 300  button 1 released"}},
      {"steps after the first wait 3 ticks after the previous key-up; E0 keys stay whole",
       TableWith(5, {{0x2A, 0x23}, {0xE0, 0x48}}),
       "at 0 press 2\nat 130 release 2\nuntil 200\n",
       {"tick 0  button 2 pressed", "tick 124  poll  button word 02  asks for record 5",
        "tick 124  down  2A 23   Shift H", "tick 130  button 2 released",
        "tick 132  up    AA A3   Shift H", "tick 135  down  E0 48   Up",
        "tick 143  up    E0 C8   Up"}},
      {"axis 3 above one and a half times its centre (taken at the first poll) is button 6",
       TableWith(9, {{0x3B}}),
       "at 200 axis 3 1501\nat 300 axis 3 1000\nuntil 400\n",
       {"tick 200  axis 3 at 1501 reads", "tick 248  poll  button word 20  asks for record 9",
        "tick 248  down  3B   F1", "tick 256  up    BB   F1", "tick 300  axis 3 at 1000 reads"}},
      {"a stuck axis makes the poll fail, so nothing is seen; the agent then tries joystick 1",
       ctrlC,
       "at 0 press 1\nat 0 axis 0 stuck\nuntil 130\n",
       {"tick 0  button 1 pressed", "tick 0  axis 0 stuck",
        "tick 124  poll failed: an axis one-shot did not run out",
        "tick 124  joystick 1 poll failed: an axis one-shot did not run out"}},
      {"two held buttons are served in turn: the second is queued at the next poll",
       [] {
         MacroTable t = TableWith(4, {{0x1E}});
         t.record[6] = TableWith(6, {{0x30}}).record[6];
         return t;
       }(),
       "at 0 press 1\nat 0 press 3\nat 300 release 1\nat 300 release 3\n",
       {"tick 0  button 1 pressed", "tick 0  button 3 pressed",
        "tick 124  poll  button word 05  asks for records 4, 6", "tick 124  down  1E   A",
        "tick 132  up    9E   A", "tick 248  poll  button word 05  asks for records 4, 6",
        "tick 248  down  30   B", "tick 256  up    B0   B", "tick 300  button 1 released",
        "tick 300  button 3 released"}},
  };
  for (const RunCase& c : cases) {
    EXPECT_EQ(Simulate(c.table, c.script), c.lines) << c.name;
  }
}

}  // namespace
