// The user's own folder for the game index and the profiles (common/profiles/user_profiles.h),
// under the roaming application data folder the system names for this process's user.
#pragma once

#include <string>

#include "common/profiles/user_profiles.h"

// The folder in full (UTF-16), no trailing backslash; empty when the system cannot tell it.
std::wstring UserFolderWide();

// The same in the ANSI code page, the form the cores join names to (see own_folder.h).
std::string UserFolderAnsi();

// The user's folder in the cores' form, made when missing. At the first call of a run, a folder
// that holds no index yet gets the installation's index and "profile\" tree copied in; later calls
// only answer.
std::string PrepareUserFolder(const std::wstring& installFolder);

// The first-start copy between two folders given in full (PrepareUserFolder's work, on any pair).
FirstStart CopyInstallationProfiles(const std::wstring& installFolder,
                                    const std::wstring& userFolder);
