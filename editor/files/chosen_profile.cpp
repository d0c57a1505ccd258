/*
 * Turns a path picked in a file dialog into a player name, a final profile path and a verdict,
 * without touching the disk. CheckChosenProfile splits the path at its last separator, settles the
 * extension, shortens the name and only then judges folder and name. GameFolder builds the folder
 * that the file commands pass in for that comparison.
 */
#include "editor/files/chosen_profile.h"

#include "common/names.h"
#include "common/profiles/name_rules.h"

namespace {

char Upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Only the ASCII letters a to z are folded; other bytes have to match exactly.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Upper(a[i]) != Upper(b[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string GameFolder(const std::string& userPath, const char* game) {
  if (game[0] == '\0') {
    return userPath;
  }
  return userPath + "\\" + kProfileDir + game;
}

ChosenProfile CheckChosenProfile(const std::string& chosen, const std::string& gameFolder) {
  ChosenProfile result;
  const std::size_t slash = chosen.find_last_of("\\/");
  const std::string folder = slash == std::string::npos ? std::string() : chosen.substr(0, slash);
  const std::string file = slash == std::string::npos ? chosen : chosen.substr(slash + 1);
  // A name typed without ".vpr" (or with another ending) names the player whole: the profile is
  // that name + ".vpr", as the dialog's default extension would have made it.
  const std::size_t dot = file.rfind('.');
  const bool hasProfileExtension =
      dot != std::string::npos && SameIgnoringCase(file.substr(dot), kProfileExtension);
  std::string base = hasProfileExtension ? file.substr(0, dot) : file;
  const std::string extension = hasProfileExtension ? file.substr(dot) : kProfileExtension;

  // With the limits 29 and 28, a 29-character name stays whole and a 30-character one loses two.
  if (base.size() > kLongestKeptBaseName) {
    base.resize(kCutBaseName);
  }
  result.player = base;
  result.path =
      (slash == std::string::npos ? std::string() : chosen.substr(0, slash + 1)) + base + extension;

  // The folder is judged first, so a bad name in a foreign folder is reported as kOtherFolder. A
  // bare file name has an empty folder.
  if (!SameIgnoringCase(folder, gameFolder)) {
    result.verdict = ChosenProfileVerdict::kOtherFolder;
  } else if (CheckPlayerName(base.c_str()) != NameVerdict::kUsable) {
    result.verdict = ChosenProfileVerdict::kRefusedName;
  } else {
    result.verdict = ChosenProfileVerdict::kUsable;
  }
  return result;
}
