#include "common/profiles/user_profiles.h"

#include "common/names.h"

namespace {

using Side = FirstStartFiles::Side;

// "profile\" without its backslash: the folder's own name.
std::string ProfileFolderName() {
  std::string name(kProfileDir);
  name.pop_back();
  return name;
}

bool UsableComponent(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("\\/:") == std::string::npos;
}

// Copies what the installation's folder `relative` holds; every file is tried, so one that cannot
// be read does not keep the others from the user.
bool CopyTree(FirstStartFiles& files, const std::string& relative, int depth) {
  std::vector<FirstStartFiles::Entry> entries;
  if (!files.List(Side::kInstall, relative, entries)) {
    return false;
  }
  bool complete = true;
  for (const FirstStartFiles::Entry& entry : entries) {
    if (!UsableComponent(entry.name)) {
      continue;
    }
    const std::string inner = relative + "\\" + entry.name;
    if (!entry.folder) {
      complete = files.CopyNew(inner) && complete;
    } else if (depth < kDeepestCopiedFolder) {
      complete = files.MakeFolder(inner) && CopyTree(files, inner, depth + 1) && complete;
    }
  }
  return complete;
}

}  // namespace

std::string UserProfilesFolder(std::string_view appData) {
  while (!appData.empty() && appData.back() == '\\') {
    appData.remove_suffix(1);
  }
  if (appData.empty()) {
    return {};
  }
  return std::string(appData) + "\\" + kUserProfilesSubfolder;
}

FirstStart CopyOnFirstStart(FirstStartFiles& files) {
  if (files.Exists(Side::kUser, kGameIndexFile)) {
    return FirstStart::kHasIndex;
  }
  if (!files.Exists(Side::kInstall, kGameIndexFile)) {
    return FirstStart::kNoSource;
  }
  const std::string profiles = ProfileFolderName();
  // The user's "profile\" is made even when the installation has none: Add Game makes its
  // folders inside it.
  if (!files.MakeFolder("") || !files.MakeFolder(profiles)) {
    return FirstStart::kFailed;
  }
  if (files.Exists(Side::kInstall, profiles) && !CopyTree(files, profiles, 1)) {
    return FirstStart::kFailed;
  }
  return files.CopyNew(kGameIndexFile) ? FirstStart::kCopied : FirstStart::kFailed;
}
