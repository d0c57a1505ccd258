/*
 * Checks how the editor picks between running, restarting as the desktop's user and refusing, from
 * four yes/no facts about accounts. A restart is offered once only; if it didn't help, the answer
 * is refusal.
 */
#include "editor/session/desktop_account.h"

#include <gtest/gtest.h>

namespace {

TEST(DesktopAccount, RunsOnlyAsTheDesktopsAccount) {
  const struct {
    const char* label;
    // In order: a shell window exists, its account could be read, it is the same as ours, this is
    // already the restart. Without a shell window the case expects kRun.
    EditorAccount account;
    AccountStep step;
  } cases[] = {
      {"started by the desktop's own user", {true, true, true, false}, AccountStep::kRun},
      {"no shell window: no desktop's account to compare",
       {false, false, false, false},
       AccountStep::kRun},
      {"another account, e.g. another administrator's password",
       {true, true, false, false},
       AccountStep::kRestartAsDesktopUser},
      {"the shell's account cannot be read: not ours",
       {true, false, false, false},
       AccountStep::kRestartAsDesktopUser},
      {"unreadable, even if the comparison said same",
       {true, false, true, false},
       AccountStep::kRestartAsDesktopUser},
      {"the restart still runs as another account: no second restart",
       {true, true, false, true},
       AccountStep::kRefuse},
      {"the restart cannot read the shell's account",
       {true, false, false, true},
       AccountStep::kRefuse},
      {"the restart runs as the desktop's account", {true, true, true, true}, AccountStep::kRun},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChooseAccountStep(c.account), c.step) << c.label;
  }
}

}  // namespace
