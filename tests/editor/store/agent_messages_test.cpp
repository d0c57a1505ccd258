// The editor's messages reach whichever agent runs when they are sent.
#include "editor/store/agent_messages.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "common/messages.h"
#include "common/names.h"
#include "tests/editor/store/fake_editor_platform.h"

namespace {

// Answers the lookups in turn (the last answer repeats); posts to a gone window fail.
class RestartingAgent : public FakeEditorPlatform {
 public:
  std::vector<WindowRef> lookups;
  std::set<WindowRef> gone;
  // Counts the lookups and also picks the next answer, so a test that replaces the answers sets it
  // back to 0.
  int found = 0;

  // With no answers set it returns 0, which stands for no window; past the end of the list the
  // index is held at the last answer.
  WindowRef FindWindowByClass(const char* className) override {
    EXPECT_STREQ(className, kAgentWindowClass);
    const std::size_t i = static_cast<std::size_t>(found++);
    return lookups.empty() ? 0 : lookups[i < lookups.size() ? i : lookups.size() - 1];
  }
  // A refused post is not recorded, so posts holds just the messages that arrived.
  bool PostToWindow(WindowRef window, unsigned message, std::uintptr_t wParam,
                    std::intptr_t lParam) override {
    if (gone.count(window) != 0) {
      return false;
    }
    return FakeEditorPlatform::PostToWindow(window, message, wParam, lParam);
  }
};

TEST(AgentMessagesTest, EachMessageGoesToTheAgentRunningThen) {
  RestartingAgent platform;
  platform.lookups = {11};
  EXPECT_TRUE(PostToAgent(platform, WM_AGENT_ENABLE, 0));
  platform.lookups = {22};  // the agent was restarted: a new window
  platform.found = 0;
  EXPECT_TRUE(PostToAgent(platform, WM_AGENT_RELOAD, 0));
  ASSERT_EQ(platform.posts.size(), 2u);
  EXPECT_EQ(platform.posts[0].window, 11u);
  EXPECT_EQ(platform.posts[0].message, WM_AGENT_ENABLE);
  EXPECT_EQ(platform.posts[1].window, 22u);
  EXPECT_EQ(platform.posts[1].message, WM_AGENT_RELOAD);
}

// The first lookup gives 11, whose post fails; the second gives 22, which takes the message. The
// single recorded post shows that the retry does not send it twice.
TEST(AgentMessagesTest, AnAgentEndingBetweenLookupAndPostIsLookedUpAgain) {
  RestartingAgent platform;
  platform.lookups = {11, 22};
  platform.gone = {11};
  EXPECT_TRUE(PostToAgent(platform, WM_AGENT_ENABLE, 1));
  ASSERT_EQ(platform.posts.size(), 1u);
  EXPECT_EQ(platform.posts[0].window, 22u);
  EXPECT_EQ(platform.posts[0].lParam, 1);
}

// Finding no window ends the attempt after one lookup. A window that refuses the post earns a
// second lookup, and a second refusal ends it.
TEST(AgentMessagesTest, NoAgentOrOneThatTakesNothingIsReportedAsNotReached) {
  RestartingAgent none;
  EXPECT_FALSE(PostToAgent(none, WM_AGENT_RELOAD, 0));
  EXPECT_EQ(none.found, 1);

  RestartingAgent dead;
  dead.lookups = {11};
  dead.gone = {11};
  EXPECT_FALSE(PostToAgent(dead, WM_AGENT_RELOAD, 0));
  EXPECT_EQ(dead.found, 2);  // one more lookup, then it gives up
  EXPECT_TRUE(dead.posts.empty());
}

}  // namespace
