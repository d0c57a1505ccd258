// The installation folder's and its parents' owners and access lists as the system keeps them, for
// the rule of installer/folder_rule.h; and the folder made, or taken, with the installation's
// protected list before anything is written into it.
#pragma once

#include <string>

#include "installer/folder_rule.h"

// `folder` a full path with a drive letter ("C:\Program Files\Zolvan\Brannoc 2"); anything else
// reads as nothing above it, which the rule refuses.
InstallFolderFacts ReadInstallFolderFacts(const std::wstring& folder);

// The helper's exit code when the folder is taken but could not be made or given its list.
inline constexpr int kFolderNotMade = 30;

// Judges the folder; when it is taken, makes it (and the missing folders above it) with the
// protected list, or sets that list on the folder that is there. A folder someone else makes in
// between is judged again as it then is. 0, FolderVerdictCode's refusal, or kFolderNotMade.
int MakeInstallFolder(const std::wstring& folder);
