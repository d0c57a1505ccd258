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

bool Linked(FirstStartFiles& files, const std::string& relative) {
  return files.IsLink(Side::kInstall, relative) || files.IsLink(Side::kUser, relative);
}

enum class Copy { kComplete, kIncomplete, kLinked };

// Copies what the installation's folder `relative` holds; every file is tried, so one that cannot
// be read does not keep the others from the user. A link stops the whole copy.
Copy CopyTree(FirstStartFiles& files, const std::string& relative, int depth) {
  std::vector<FirstStartFiles::Entry> entries;
  if (!files.List(Side::kInstall, relative, entries)) {
    return Copy::kIncomplete;
  }
  bool complete = true;
  for (const FirstStartFiles::Entry& entry : entries) {
    if (!UsableComponent(entry.name)) {
      continue;
    }
    const std::string inner = relative + "\\" + entry.name;
    if (!entry.folder) {
      if (Linked(files, inner)) {
        return Copy::kLinked;
      }
      complete = files.CopyNew(inner) && complete;
    } else if (depth < kDeepestCopiedFolder) {
      if (Linked(files, inner)) {
        return Copy::kLinked;
      }
      const bool made = files.MakeFolder(inner);
      if (files.IsLink(Side::kUser, inner)) {
        return Copy::kLinked;
      }
      if (!made) {
        complete = false;
        continue;
      }
      const Copy inside = CopyTree(files, inner, depth + 1);
      if (inside == Copy::kLinked) {
        return inside;
      }
      complete = inside == Copy::kComplete && complete;
    }
  }
  return complete ? Copy::kComplete : Copy::kIncomplete;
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
  if (Linked(files, "")) {
    return FirstStart::kLinked;
  }
  // The user's "profile\" is made even when the installation has none: Add Game makes its
  // folders inside it. Each folder is looked at again once made: another program may have put a
  // link there in between.
  if (!files.MakeFolder("")) {
    return FirstStart::kFailed;
  }
  if (files.IsLink(Side::kUser, "") || Linked(files, profiles)) {
    return FirstStart::kLinked;
  }
  if (!files.MakeFolder(profiles)) {
    return FirstStart::kFailed;
  }
  if (files.IsLink(Side::kUser, profiles)) {
    return FirstStart::kLinked;
  }
  if (files.Exists(Side::kInstall, profiles)) {
    const Copy tree = CopyTree(files, profiles, 1);
    if (tree != Copy::kComplete) {
      return tree == Copy::kLinked ? FirstStart::kLinked : FirstStart::kFailed;
    }
  }
  if (Linked(files, kGameIndexFile)) {
    return FirstStart::kLinked;
  }
  return files.CopyNew(kGameIndexFile) ? FirstStart::kCopied : FirstStart::kFailed;
}
