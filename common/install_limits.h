// How long the installation folder may be: the programs open files by their full names through
// the system's ordinary path functions, which take at most 259 characters.
#pragma once

#include "common/names.h"
#include "common/profile_file.h"

// The longest name the programs build inside the folder: a player's profile written through its
// temporary, "\profile\<game>\<player>.vpr.tmp", with game and player names at their longest.
inline constexpr int kLongestInstallRelativeChars = 1 + (sizeof kProfileDir - 1) +
                                                    (kNameBytes - 1) + 1 + (kNameBytes - 1) +
                                                    (sizeof kProfileExtension - 1) + 4;
inline constexpr int kSystemPathChars = 259;

// The installer refuses a longer folder. The number is written out for the installer's build,
// which reads it from this line.
inline constexpr int kMaxInstallFolderChars = 183;
static_assert(kMaxInstallFolderChars == kSystemPathChars - kLongestInstallRelativeChars);
