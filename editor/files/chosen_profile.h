// What a profile file chosen in the open or save dialog names: checked against the current game's
// folder before anything is created or selected.
#pragma once

#include <string>

#include "common/profile_file.h"

enum class ChosenProfileVerdict {
  kUsable,
  kOtherFolder,  // not in the current game's folder (letter case aside)
  kRefusedName,  // the player name is not usable in a path (see name_rules.h)
};

struct ChosenProfile {
  ChosenProfileVerdict verdict = ChosenProfileVerdict::kRefusedName;
  std::string path;  // the chosen path, ".vpr" added when missing, its base name cut when too long
  std::string player;  // the base name, cut the same way
};

// A base name longer than 29 characters is cut to its first 28, in the path as well (the folder and
// the extension stay): such a name is kept short of the name field's limit.
inline constexpr std::size_t kLongestKeptBaseName = kNameBytes - 1;
inline constexpr std::size_t kCutBaseName = kNameBytes - 2;

// Splits `chosen` (a full path) into folder, base name and extension (".vpr" when the name does not
// end in it: "Ann" and "Ann.txt" are the players "Ann" and "Ann.txt"), applies the cut, and checks
// the folder against `gameFolder` (no trailing backslash), then the name.
ChosenProfile CheckChosenProfile(const std::string& chosen, const std::string& gameFolder);

// The folder the file dialogs open in: the current game's folder in the user's own folder, or the
// user's folder itself when no game is current.
std::string GameFolder(const std::string& userPath, const char* game);
