// Whose buttons the editor would change. It saves into the hive and the folder of the account it
// runs under and talks to that account's driver host; the buttons the user in front presses are
// those of the desktop's account (the one its shell runs under). Started under another account (a
// "Run as administrator" with another account's password), it starts again as the desktop's
// account, or ends without changing anything.
#pragma once

struct EditorAccount {
  bool shellFound;      // the desktop's shell has its window
  bool shellUserKnown;  // the shell process's account could be read
  bool sameUser;        // that account is the editor's own
  bool restarted;       // this run is such a restart already
};

enum class AccountStep {
  kRun,                   // the editor runs under the desktop's account, or no desktop's is told
  kRestartAsDesktopUser,  // start again through the desktop's shell, then end; where the shell
                          // cannot start it, as kRefuse
  kRefuse,                // say why in a message box and end
};

AccountStep ChooseAccountStep(const EditorAccount& account);
