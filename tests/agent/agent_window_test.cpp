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
  AgentWindowTest() {
    platform.texts = {{2001, "Spielgeräte-Profil"}, {2002, "Beenden?"}, {2003, "Warnung"}};
    std::vector<std::uint8_t> map(kButtonMapPublishedBytes, 0);
    map[kRecordBytes * 4 + 1] = 1;
    map[kRecordBytes * 4 + 11] = 0x1E;
    platform.SetBinary("ButtonMap", map);
  }
  void Started() {
    window.OnMessage(kWmInitDialog, 0, 0);
    platform.calls.clear();
  }
  FakeAgentPlatform platform;
  AgentWindow window{platform, 2};
};

TEST_F(AgentWindowTest, InitAddsIconReadsMapStartsTimerAndSendsNothing) {
  platform.driverPresent = true;
  window.OnMessage(kWmInitDialog, 0, 0);
  EXPECT_THAT(platform.calls, ElementsAre("tray Spielgeräte-Profil", "read ButtonMap",
                                          "read CurrentGame", "timer 124"));
  EXPECT_EQ(window.delivery().deviceTable().record[4].slot[0][0], 0x1E);
}

TEST_F(AgentWindowTest, ReloadSendsTheNewTableWithoutSwitchingOutput) {
  Started();
  platform.driverPresent = true;
  std::vector<std::uint8_t> map(kButtonMapPublishedBytes, 0);
  map[kRecordBytes * 5 + 1] = 1;
  map[kRecordBytes * 5 + 11] = 0x2A;
  platform.SetBinary("ButtonMap", map);
  window.OnMessage(WM_AGENT_RELOAD, 0, 0);
  EXPECT_THAT(platform.calls,
              ElementsAre("read ButtonMap", "read CurrentGame", "period 1", "send table"));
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
  for (const Case& c : {Case{0, {"enable 0"}}, Case{1, {"enable 1"}}, Case{2, {}}, Case{-1, {}},
                        Case{0x100000000LL, {}}}) {
    platform.calls.clear();
    window.OnMessage(WM_AGENT_ENABLE, 0, c.lParam);
    EXPECT_EQ(platform.calls, c.calls) << c.lParam;
  }
}

TEST_F(AgentWindowTest, TrayMouseMessages) {
  Started();
  platform.SetString("Path", "C:\\Zolvan");
  struct Case {
    std::intptr_t mouse;
    std::vector<std::string> calls;
  };
  for (const Case& c : {Case{0x203, {"read Path", "start \"C:\\Zolvan\\kelmar.exe\""}},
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
  platform.texts[2001] = std::string(70, 'x') + "tail";
  window.OnTaskbarCreated();
  EXPECT_THAT(platform.calls, ElementsAre("tray " + std::string(63, 'x')));
}

TEST_F(AgentWindowTest, MissingTextsGiveEmptyStrings) {
  platform.texts.clear();
  window.OnMessage(kWmInitDialog, 0, 0);
  window.OnMessage(WM_AGENT_TRAY, kTrayIconId, kWmRButtonUp);
  EXPECT_EQ(platform.calls.front(), "tray ");
  EXPECT_EQ(platform.calls.back(), "ask  | ");
}

TEST_F(AgentWindowTest, OtherMessagesDoNothing) {
  platform.driverPresent = true;
  for (unsigned message : {0x0001u, 0x0113u, 1126u, 1128u, 0x0111u}) {
    window.OnMessage(message, 0, 1);
  }
  EXPECT_THAT(platform.calls, IsEmpty());
}

}  // namespace
