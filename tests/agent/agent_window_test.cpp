/*
 * Drives the agent's window with messages and timer ticks against a fake platform and compares the
 * calls it recorded. The fake's call list is the shared state: a test usually clears it just
 * before the step it checks, and because whole lists are compared, an extra, missing or reordered
 * call fails. The first fixture covers start, reload, tray and exit; the second builds on it for
 * the warning about elevated programs in front. The last test uses the notice class alone.
 */
#include "agent/agent_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/messages.h"
#include "fake_agent_platform.h"

namespace {

constexpr std::size_t kRecordBytes = sizeof(PackedRecord);

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AgentWindowTest : public ::testing::Test {
 protected:
  // Text 2001 serves as tray tip and balloon title, 2002 is the exit question and 2003 its
  // caption. In the map, byte 365 (4 * 91 + 1) gives record 4 one key in its first step, and byte
  // 375 (4 * 91 + 11) is that key.
  AgentWindowTest() {
    platform.texts = {{2001, "Spielgeräte-Profil"}, {2002, "Beenden?"}, {2003, "Warnung"}};
    std::vector<std::uint8_t> map(kButtonMapPublishedBytes, 0);
    map[kRecordBytes * 4 + 1] = 1;
    map[kRecordBytes * 4 + 11] = 0x1E;
    platform.SetBinary("ButtonMap", map);
  }
  // Brings the window past its start and drops the calls that made, so that a test sees only its
  // own. Tests that want a driver set driverPresent after this.
  void Started() {
    window.OnMessage(kWmInitDialog, 0, 0);
    platform.calls.clear();
  }
  // The platform stands before the window because members are constructed in order and the window
  // is built from it.
  FakeAgentPlatform platform;
  AgentWindow window{platform, 2};
};

// The driver is present here, so the absence of any control in the list shows that start only
// reads and converts the map; it does not depend on a missing driver.
TEST_F(AgentWindowTest, InitAddsIconReadsMapStartsTimerAndSendsNothing) {
  platform.driverPresent = true;
  window.OnMessage(kWmInitDialog, 0, 0);
  EXPECT_THAT(platform.calls,
              ElementsAre("tray Spielgeräte-Profil", "read ButtonMap", "read CurrentGame",
                          "read HoldButtons", "read ButtonMacros", "timer 124"));
  EXPECT_EQ(window.delivery().deviceTable().record[4].slot[0][0], 0x1E);
}

TEST_F(AgentWindowTest, ReloadSendsTheNewTableWithoutSwitchingOutput) {
  Started();
  platform.driverPresent = true;
  std::vector<std::uint8_t> map(kButtonMapPublishedBytes, 0);
  map[kRecordBytes * 5 + 1] = 1;
  // The new map fills record 5 and leaves record 4 empty. The check of record 4's stepCount below
  // shows that a reload replaces the old table and does not merge into it.
  map[kRecordBytes * 5 + 11] = 0x2A;
  platform.SetBinary("ButtonMap", map);
  window.OnMessage(WM_AGENT_RELOAD, 0, 0);
  // The period, the hold buttons and the timed macros go out before the table. A shift set control
  // would not show here, as the fake keeps those out of the call list.
  EXPECT_THAT(platform.calls,
              ElementsAre("read ButtonMap", "read CurrentGame", "read HoldButtons",
                          "read ButtonMacros", "period 1", "hold 0", "timed 0", "send table"));
  ASSERT_EQ(platform.tablesSent.size(), 1u);
  EXPECT_EQ(platform.tablesSent[0].record[5].slot[0][0], 0x2A);
  EXPECT_EQ(platform.tablesSent[0].record[4].stepCount, 0);
}

TEST_F(AgentWindowTest, EnableMessagePassesOnlyZeroAndOne) {
  Started();
  platform.driverPresent = true;
  struct Case {
    std::intptr_t lParam;
    std::vector<std::string> calls;
  };
  // The last value has its low 32 bits all zero: cut to 32 bits it would pass as 0 and switch
  // output off, so the whole lParam has to be compared.
  for (const Case& c : {Case{0, {"enable 0"}}, Case{1, {"enable 1"}}, Case{2, {}}, Case{-1, {}},
                        Case{0x100000000LL, {}}}) {
    platform.calls.clear();
    window.OnMessage(WM_AGENT_ENABLE, 0, c.lParam);
    EXPECT_EQ(platform.calls, c.calls) << c.lParam;
  }
}

TEST_F(AgentWindowTest, TrayMouseMessages) {
  Started();
  platform.SetString("Path", "D:\\Elsewhere");  // not asked: the agent's own folder counts
  struct Case {
    std::intptr_t mouse;
    std::vector<std::string> calls;
  };
  // These are the Win32 mouse messages: 0x203 is a left double click and 0x205 the right button
  // going up. The button-down, left-up and move messages must do nothing. The fake answers no by
  // default, so the right click ends at the question.
  for (const Case& c : {Case{0x203, {"own folder", "start C:\\Zolvan\\kelmar.exe"}},
                        Case{0x205, {"ask Beenden? | Warnung"}}, Case{0x201, {}}, Case{0x202, {}},
                        Case{0x204, {}}, Case{0x200, {}}}) {
    platform.calls.clear();
    window.OnMessage(WM_AGENT_TRAY, kTrayIconId, c.mouse);
    EXPECT_EQ(platform.calls, c.calls) << c.mouse;
  }
}

TEST_F(AgentWindowTest, ExitQuestionAnsweredYesClosesTheAgentInOrder) {
  Started();
  platform.driverPresent = true;
  platform.answerYes = true;
  window.OnMessage(WM_AGENT_TRAY, kTrayIconId, kWmRButtonUp);
  // Yes only posts a close. The fake delivers no messages, so the test sends the close and the
  // destroy itself and can check each stage alone.
  EXPECT_THAT(platform.calls, ElementsAre("ask Beenden? | Warnung", "post close"));

  platform.calls.clear();
  window.OnMessage(kWmClose, 0, 0);
  EXPECT_THAT(platform.calls,
              ElementsAre("enable 0", "stop timer", "close Zolvan_Game_Profile", "destroy"));
  platform.calls.clear();
  window.OnMessage(kWmDestroy, 0, 0);
  EXPECT_THAT(platform.calls, ElementsAre("remove tray", "quit 0"));
}

TEST_F(AgentWindowTest, LongTipIsCutAndShellRestartAddsTheIconAgain) {
  // The text is 74 characters long and the tip keeps the first 63.
  platform.texts[2001] = std::string(70, 'x') + "tail";
  window.OnTaskbarCreated();
  EXPECT_THAT(platform.calls, ElementsAre("tray " + std::string(63, 'x')));
}

// For an unknown text the fake returns 0 and leaves the buffer untouched, so the window has to
// supply the empty string itself; otherwise stale bytes would show.
TEST_F(AgentWindowTest, MissingTextsGiveEmptyStrings) {
  platform.texts.clear();
  window.OnMessage(kWmInitDialog, 0, 0);
  window.OnMessage(WM_AGENT_TRAY, kTrayIconId, kWmRButtonUp);
  EXPECT_EQ(platform.calls.front(), "tray ");
  EXPECT_EQ(platform.calls.back(), "ask  | ");
}

TEST_F(AgentWindowTest, OtherMessagesDoNothing) {
  platform.driverPresent = true;
  // 0x0113 is WM_TIMER: passed in here it does nothing, as ticks come through OnTimer. The lParam
  // of 1 is one that the enable message would accept, so only the message number can hold these
  // back.
  for (unsigned message : {0x0001u, 0x0113u, 1126u, 1128u, 0x0111u}) {
    window.OnMessage(message, 0, 1);
  }
  EXPECT_THAT(platform.calls, IsEmpty());
}

}  // namespace

namespace {

constexpr IntegrityRead kMedium{true, 0x2000};
constexpr IntegrityRead kHigh{true, 0x3000};

class AgentWarningTest : public AgentWindowTest {
 protected:
  // Text 2005 is the balloon's wording and 2006 the shorter one of the tip; %s takes the program's
  // name as it was read.
  AgentWarningTest() {
    platform.texts[2005] = "%s läuft als Administrator: die Tasten können nichts eingeben";
    platform.texts[2006] = "%s als Administrator: Tasten wirkungslos";
    platform.integrity = {kMedium, kMedium, kMedium};
  }
  // The program in front for one tick, at the given level, as the platform reads it: with no
  // window in front it keeps the level it last read. The tray calls of the tick.
  std::vector<std::string> InFront(const std::string& program, IntegrityRead level) {
    platform.calls.clear();
    platform.foreground = program;
    if (!program.empty()) {
      platform.integrity.foreground = level;
    }
    window.OnTimer();
    std::vector<std::string> shown;
    for (const std::string& call : platform.calls) {
      // Only calls that begin with these words are kept, which leaves out the polls and driver
      // calls of the tick. "tray" has no blank after it, but "tray refused" would match either
      // way.
      if (call.rfind("tip ", 0) == 0 || call.rfind("balloon ", 0) == 0 ||
          call.rfind("tray", 0) == 0) {
        shown.push_back(call);
      }
    }
    return shown;
  }
};

// The tip says so while such a program is in front; the balloon comes once for each program,
// letter case aside, however often it comes back to the front.
TEST_F(AgentWarningTest, TipWhileInFrontAndOneBalloonPerProgram) {
  Started();
  const std::string quakeTip = "tip quake.exe als Administrator: Tasten wirkungslos";
  const std::string quakeBalloon =
      "balloon Spielgeräte-Profil | quake.exe läuft als Administrator: die Tasten können nichts "
      "eingeben";
  EXPECT_THAT(InFront("notepad.exe", kMedium), IsEmpty());
  EXPECT_THAT(InFront("quake.exe", kHigh), ElementsAre(quakeTip, quakeBalloon));
  EXPECT_THAT(InFront("quake.exe", kHigh), IsEmpty());
  EXPECT_THAT(InFront("notepad.exe", kMedium), ElementsAre("tip Spielgeräte-Profil"));
  // The tip shows the name in its new spelling, while the balloon stays away because the match
  // ignores letter case.
  EXPECT_THAT(InFront("QUAKE.EXE", kHigh),
              ElementsAre("tip QUAKE.EXE als Administrator: Tasten wirkungslos"));
  // A level that could not be read warns just as a high one does.
  EXPECT_THAT(InFront("doom.exe", IntegrityRead{}),
              ElementsAre("tip doom.exe als Administrator: Tasten wirkungslos",
                          "balloon Spielgeräte-Profil | doom.exe läuft als Administrator: die "
                          "Tasten können nichts eingeben"));
  // No window in front (a secure desktop, a switch): nothing changes.
  EXPECT_THAT(InFront("", IntegrityRead{}), IsEmpty());
  EXPECT_TRUE(window.notice().warning());
  // The same program run normally later: no warning.
  EXPECT_THAT(InFront("quake.exe", kMedium), ElementsAre("tip Spielgeräte-Profil"));
  EXPECT_FALSE(window.notice().warning());
}

// At sign-in the taskbar may not be up: the icon is tried again about every second until it is
// there, and carries the tip of that moment; the balloon waits for it.
TEST_F(AgentWarningTest, TrayIconIsAddedAgainUntilTheTaskbarTakesIt) {
  platform.trayAccepts = false;
  window.OnMessage(kWmInitDialog, 0, 0);
  EXPECT_FALSE(window.trayAdded());
  std::vector<std::string> seen;
  // Runs one tick less than the retry distance, so the next call is the retry itself. The fake
  // records refused attempts too, so an empty list proves that none was made early.
  for (unsigned tick = 1; tick < kTrayRetryTicks; ++tick) {
    for (const std::string& call : InFront("quake.exe", kHigh)) {
      seen.push_back(call);
    }
  }
  EXPECT_THAT(seen, IsEmpty());  // nothing to show a tip or balloon on yet
  EXPECT_THAT(InFront("quake.exe", kHigh),
              ElementsAre("tray refused quake.exe als Administrator: Tasten wirkungslos"));
  platform.trayAccepts = true;
  for (unsigned tick = 1; tick < kTrayRetryTicks; ++tick) {
    InFront("quake.exe", kHigh);
  }
  // The icon is added with the warning already as its tip, so no separate tip call follows; the
  // balloon comes one tick later.
  EXPECT_THAT(InFront("quake.exe", kHigh),
              ElementsAre("tray quake.exe als Administrator: Tasten wirkungslos"));
  EXPECT_TRUE(window.trayAdded());
  EXPECT_THAT(InFront("quake.exe", kHigh),
              ElementsAre("balloon Spielgeräte-Profil | quake.exe läuft als Administrator: die "
                          "Tasten können nichts eingeben"));
  EXPECT_THAT(InFront("quake.exe", kHigh), IsEmpty());
  // The shell restarted: added again at once, and no more tries while it stays.
  platform.calls.clear();
  window.OnTaskbarCreated();
  EXPECT_THAT(platform.calls, ElementsAre("tray quake.exe als Administrator: Tasten wirkungslos"));
  // Two full retry distances would show a further attempt if the count still ran after the icon
  // was accepted.
  for (unsigned tick = 0; tick < 2 * kTrayRetryTicks; ++tick) {
    EXPECT_THAT(InFront("quake.exe", kHigh), IsEmpty());
  }
}

TEST(ElevationNotice, RemembersTheLatestProgramsWarned) {
  ElevationNotice notice;
  int balloons = 0;
  // The loop warns of one program more than the notice remembers, so the last name pushes out
  // game0.exe.
  for (int i = 0; i <= ElevationNotice::kRemembered; ++i) {
    balloons += notice.Update(("game" + std::to_string(i) + ".exe").c_str(), true, true).balloon;
  }
  EXPECT_EQ(balloons, ElevationNotice::kRemembered + 1);
  // Checked before game0.exe, whose new balloon takes up a place in the full memory again.
  EXPECT_FALSE(notice.Update("game1.exe", true, true).balloon);
  EXPECT_TRUE(notice.Update("game0.exe", true, true).balloon);  // the oldest was forgotten
  // This holds only if the loop reached game32.exe, so kRemembered has to be at least 32.
  EXPECT_FALSE(notice.Update("game32.exe", true, true).balloon);
}

}  // namespace
