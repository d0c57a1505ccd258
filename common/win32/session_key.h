// Keys that live only as long as the user's sign-in, under the user's ordinary settings key.
// RegCreateKeyEx with REG_OPTION_VOLATILE makes every key it creates volatile, the missing
// parents too, and what a volatile parent holds is lost at sign-out: so the parent path is
// created ordinary first, and only the last key volatile.
#pragma once

#include <windows.h>

// Opens `path` (relative to `root`, '\' between names) with `access`, creating what is missing:
// every key but the last ordinary, the last volatile. nullptr when it cannot be had.
HKEY CreateSessionKey(HKEY root, const char* path, REGSAM access);
