// Libraries from the system folder alone. A search by bare name takes the program's own folder,
// the current folder and every `Path` folder too, all of which a user or a download may fill; our
// programs ship no library of their own, so none of them needs anything but the system folder.
#pragma once

#include <windows.h>

// Called first thing by every program: from then on a library loaded by bare name (ours, the
// system's own on our behalf, a delay-loaded import) is looked for in the system folder alone.
// Where the system lacks the safe search (Windows 7 without the update that brought it) the
// current folder at least is taken out of the search; false then.
bool RestrictLibrarySearch();

// The system folder's `name` (a bare file name), its dependencies from there too; null when it is
// not there. A library loaded so is kept by its callers for the life of the process.
HMODULE LoadSystemLibrary(const wchar_t* name);
