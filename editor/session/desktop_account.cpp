#include "editor/session/desktop_account.h"

AccountStep ChooseAccountStep(const EditorAccount& account) {
  // No shell window: no desktop's account to tell apart from ours (a session with no shell).
  if (!account.shellFound) {
    return AccountStep::kRun;
  }
  // A process of our own account can always be asked for its account: one that cannot is
  // another account's.
  if (account.shellUserKnown && account.sameUser) {
    return AccountStep::kRun;
  }
  // A restart that still runs under another account would start again without end.
  return account.restarted ? AccountStep::kRefuse : AccountStep::kRestartAsDesktopUser;
}
