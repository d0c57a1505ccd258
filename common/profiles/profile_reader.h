// A profile's file and what the driver plays from it. The editor loads the profile being edited
// and publishes it this way; the agent loads the profile of the game in front and converts it the
// same way, so a game plays what the editor would have published for it.
#pragma once

#include <cstdint>
#include <string>

#include "common/button_map.h"
#include "common/macro_table.h"
#include "common/profile_file.h"
#include "common/profiles/profile_source.h"

// The file of a selection: "defaultprofile\no.vpr" for no game and "defaultprofile\<game>.vpr"
// for a game under the installation directory, which users only read; "profile\<game>\<player>.vpr"
// for a player under the user's own folder (common/profiles/user_profiles.h). Nothing is checked:
// see ProfilePath.
std::string ProfilePathText(const std::string& installPath, const std::string& userPath,
                            const char* game, const char* player);
// As ProfilePathText; false, with `path` untouched, when a name is not usable in a path (see
// name_rules.h), so that no name read from outside can lead out of the profile folders.
bool ProfilePath(const std::string& installPath, const std::string& userPath, const char* game,
                 const char* player, std::string& path);

enum class ProfileRead {
  kRead,        // the file's bytes; a short file keeps the fallback's bytes after its end
  kMissing,     // no such file: the fallback
  kUnreadable,  // the file is there but cannot be read: the fallback
};
ProfileRead ReadProfileFile(ProfileSource& source, const std::string& path,
                            const ProfileFile& fallback, ProfileFile& profile);

// The published form: record k of the block is the key part (offset 256 on) of assignment k; the
// texts stay behind.
void BuildButtonMapBlock(const ProfileFile& profile,
                         std::uint8_t (&block)[kButtonMapPublishedBytes]);
// The driver's table of a profile, as the published block converts: records 0 to 13 from the
// assignments, the rest empty.
void ProfileToMacroTable(const ProfileFile& profile, MacroTable& table);
