/*
 * Gives ParseScript short texts and checks what comes back: events, line numbers and end time for
 * accepted text, the message for refused text. Nothing is simulated, so times here are only the
 * numbers stored in the script. Each test parses its own text and depends on no other.
 */
#include "simulator/script.h"

#include <gtest/gtest.h>

namespace {

TEST(ParseScript, ReadsEventsInOrderWithCommentsAndBlankLines) {
  const ScriptResult r = ParseScript(
      "# Ctrl+C twice\n"
      "\n"
      "at 0 press 1\n"
      "  at 0   axis 3 1500   # same time: kept in written order\n"
      "at 130 axis 2 stuck\n"
      "at 200 release 1\r\n"  // a line ending written on Windows
      "until 400\n");
  ASSERT_TRUE(r.ok) << r.error;
  // Ends the test on a wrong count, since the indexing below would otherwise read past the
  // vector's end.
  ASSERT_EQ(r.script.events.size(), 4u);
  const ScriptEvent& press = r.script.events[0];
  EXPECT_EQ(press.action, ScriptAction::kPress);
  EXPECT_EQ(press.ms, 0u);
  EXPECT_EQ(press.index, 1);
  EXPECT_EQ(press.line, 3);
  const ScriptEvent& axis = r.script.events[1];
  EXPECT_EQ(axis.action, ScriptAction::kAxis);
  EXPECT_EQ(axis.index, 3);
  EXPECT_EQ(axis.reads, 1500u);
  EXPECT_FALSE(axis.stuck);
  EXPECT_TRUE(r.script.events[2].stuck);
  EXPECT_EQ(r.script.events[3].action, ScriptAction::kRelease);
  EXPECT_EQ(r.script.events[3].ms, 200u);
  EXPECT_EQ(r.script.untilMs, 400u);
}

TEST(ParseScript, WithoutUntilRunsOnPastTheLastEvent) {
  const ScriptResult r = ParseScript("at 100 press 2\nat 300 release 2\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.script.untilMs, 300 + kDefaultRunOnMs);
  // With no events the run-on counts from 0, so it is the whole length.
  EXPECT_EQ(ParseScript("").script.untilMs, kDefaultRunOnMs);
}

struct BadCase {
  const char* text;
  const char* error;
};

TEST(ParseScript, RefusesBadLinesNamingTheLine) {
  const BadCase cases[] = {
      {"hold 1\n", "line 1: unknown command 'hold'"},
      {"# ok\nat\n", "line 2: missing time"},
      {"at -5 press 1\n", "line 1: time '-5' is not a whole number"},
      {"at 1.5 press 1\n", "line 1: time '1.5'"},
      {"at 3600001 press 1\n", "line 1: time '3600001'"},
      {"at 99999999999 press 1\n", "line 1: time '99999999999'"},
      {"at 10\n", "line 1: missing action"},
      {"at 10 push 1\n", "line 1: unknown action 'push'"},
      {"at 10 press\n", "line 1: button must be 1 to 4"},
      {"at 10 press 0\n", "line 1: button must be 1 to 4"},
      {"at 10 release 5\n", "line 1: button must be 1 to 4"},
      {"at 10 press 1 2\n", "line 1: unexpected '2'"},
      {"at 10 axis 4 100\n", "line 1: axis must be 0 to 3"},
      {"at 10 axis 1\n", "line 1: missing axis length"},
      {"at 10 axis 1 65536\n", "line 1: axis length '65536' must be 0 to 65535"},
      {"at 10 axis 1 fast\n", "line 1: axis length 'fast'"},
      {"at 10 press 1\nat 5 release 1\n", "line 2: time 5 comes before the previous event's 10"},
      {"until 10\nuntil 20\n", "line 2: second 'until' (first on line 1)"},
      {"until 10 20\n", "line 1: unexpected '20'"},
      {"until 100\nat 200 press 1\n", "line 1: 'until 100' ends the run before the event at 200"},
  };
  for (const BadCase& c : cases) {
    const ScriptResult r = ParseScript(c.text);
    EXPECT_FALSE(r.ok) << c.text;
    EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << c.text << " gave: " << r.error;
  }
}

}  // namespace
