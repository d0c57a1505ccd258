// The editor's start under another account than the desktop's (editor/session/desktop_account.h).
#pragma once

// True when the editor may run: it runs as the desktop's account, or no desktop's account can be
// told. Otherwise it has had the desktop's shell start it again, or said in a message box why it
// could not, and the caller ends without touching anything.
bool RunsAsDesktopUser();
