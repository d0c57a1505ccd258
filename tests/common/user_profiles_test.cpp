#include "common/profiles/user_profiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Side = FirstStartFiles::Side;

// Two folder trees in memory: files (name to bytes) and folders, by relative name.
struct Tree {
  // Folders are kept apart from files and are not derived from file names: a file under
  // "profile\Doom" does not make that folder exist, so a test has to add both.
  std::map<std::string, std::string> files;
  std::set<std::string> folders;
};

class MemoryFirstStart final : public FirstStartFiles {
 public:
  Tree install;
  Tree user;
  bool userFolderMade = false;
  std::set<std::string> unreadable;    // installation files whose copy fails
  std::vector<std::string> copied;     // what CopyNew wrote, in order
  std::set<std::string> installLinks;  // entries of either side that are links
  std::set<std::string> userLinks;
  std::set<std::string> linkedWhenMade;      // user folders another program swaps for a link
  std::vector<std::string> usedThroughLink;  // made or written at or under a user link

  bool Exists(Side side, const std::string& relative) override {
    const Tree& tree = side == Side::kInstall ? install : user;
    return tree.files.count(relative) != 0 || tree.folders.count(relative) != 0;
  }
  bool List(Side side, const std::string& relative, std::vector<Entry>& entries) override {
    const Tree& tree = side == Side::kInstall ? install : user;
    if (tree.folders.count(relative) == 0) {
      return false;
    }
    const std::string prefix = relative + "\\";
    entries.clear();
    auto add = [&](const std::string& name, bool folder) {
      if (name.compare(0, prefix.size(), prefix) == 0 &&
          name.find('\\', prefix.size()) == std::string::npos) {
        entries.push_back({name.substr(prefix.size()), folder});
      }
    };
    for (const auto& [name, bytes] : tree.files) {
      add(name, false);
    }
    for (const std::string& name : tree.folders) {
      add(name, true);
    }
    return true;
  }
  bool IsLink(Side side, const std::string& relative) override {
    return (side == Side::kInstall ? installLinks : userLinks).count(relative) != 0;
  }
  // At or under a user link: written through it.
  bool UnderUserLink(const std::string& relative) const {
    for (const std::string& link : userLinks) {
      if (link.empty() || relative == link || relative.rfind(link + "\\", 0) == 0) {
        return true;
      }
    }
    return false;
  }
  bool MakeFolder(const std::string& relative) override {
    if (UnderUserLink(relative) && userLinks.count(relative) == 0) {
      usedThroughLink.push_back(relative);
    }
    if (linkedWhenMade.count(relative) != 0) {
      userLinks.insert(relative);
    }
    if (relative.empty()) {
      userFolderMade = true;
    } else {
      user.folders.insert(relative);
    }
    return true;
  }
  bool CopyNew(const std::string& relative) override {
    if (UnderUserLink(relative) ||
        std::any_of(installLinks.begin(), installLinks.end(), [&](const std::string& link) {
          return link.empty() || relative == link || relative.rfind(link + "\\", 0) == 0;
        })) {
      usedThroughLink.push_back(relative);
    }
    if (user.files.count(relative) != 0) {
      return true;
    }
    if (unreadable.count(relative) != 0 || install.files.count(relative) == 0) {
      return false;
    }
    user.files[relative] = install.files[relative];
    copied.push_back(relative);
    return true;
  }
};

// An earlier version's shared installation: two games, three players, a stray note.
Tree SharedInstallation() {
  Tree tree;
  tree.folders = {"profile", "profile\\Doom", "profile\\Quake"};
  tree.files = {{"ProfileIndex.dat", "[Games]\nNumber=2\n"},
                {"profile\\Doom\\Ann.vpr", "ann"},
                {"profile\\Doom\\Bob.vpr", "bob"},
                {"profile\\Quake\\Cy.vpr", "cy"},
                {"profile\\readme.txt", "note"}};
  return tree;
}

TEST(UserProfiles, FolderIsUnderTheRoamingApplicationData) {
  EXPECT_EQ(UserProfilesFolder("C:\\Users\\ann\\AppData\\Roaming"),
            "C:\\Users\\ann\\AppData\\Roaming\\Zolvan\\Brannoc 2");
  EXPECT_EQ(UserProfilesFolder("D:\\Roaming\\"), "D:\\Roaming\\Zolvan\\Brannoc 2");
  // Without a base folder the result is empty, not a relative path; a lone backslash counts as no
  // base too.
  EXPECT_EQ(UserProfilesFolder(""), "");
  EXPECT_EQ(UserProfilesFolder("\\"), "");
}

TEST(UserProfiles, FirstStartCopiesTheSharedTreeThenTheIndex) {
  const struct {
    const char* label;
    Tree user;                            // what the user's folder holds before the start
    std::vector<std::string> unreadable;  // installation files that cannot be copied
    FirstStart result;
    std::map<std::string, std::string> after;  // the user's files afterwards
    std::size_t copies;                        // files written by this start
  } cases[] = {
      {"nothing in the user's folder", {}, {}, FirstStart::kCopied, SharedInstallation().files, 5},
      {"an index there already is never overwritten, nothing else is copied",
       {{{"ProfileIndex.dat", "mine"}}, {}},
       {},
       FirstStart::kHasIndex,
       {{"ProfileIndex.dat", "mine"}},
       0},
      {"a half-copied tree is finished: what is there stays, the rest comes once",
       {{{"profile\\Doom\\Ann.vpr", "ann changed"}}, {"profile", "profile\\Doom"}},
       {},
       FirstStart::kCopied,
       {{"ProfileIndex.dat", "[Games]\nNumber=2\n"},
        {"profile\\Doom\\Ann.vpr", "ann changed"},
        {"profile\\Doom\\Bob.vpr", "bob"},
        {"profile\\Quake\\Cy.vpr", "cy"},
        {"profile\\readme.txt", "note"}},
       4},
      {"a file that cannot be copied: the others come, the index does not",
       {},
       {"profile\\Doom\\Bob.vpr"},
       FirstStart::kFailed,
       {{"profile\\Doom\\Ann.vpr", "ann"},
        {"profile\\Quake\\Cy.vpr", "cy"},
        {"profile\\readme.txt", "note"}},
       3},
  };
  for (const auto& c : cases) {
    MemoryFirstStart files;
    // Both trees are set before the start. The shared tree holds five files, so the half-copied
    // case, which already has Ann's, writes four, and the failing case writes three: Bob's and the
    // index stay out.
    files.install = SharedInstallation();
    files.user = c.user;
    files.unreadable.insert(c.unreadable.begin(), c.unreadable.end());
    EXPECT_EQ(CopyOnFirstStart(files), c.result) << c.label;
    EXPECT_EQ(files.user.files, c.after) << c.label;
    EXPECT_EQ(files.copied.size(), c.copies) << c.label;
    if (c.result == FirstStart::kCopied) {
      // The index last: while it is missing, the next start knows the copy is unfinished.
      EXPECT_EQ(files.copied.back(), "ProfileIndex.dat") << c.label;
      EXPECT_TRUE(files.user.folders.count("profile\\Quake")) << c.label;
    }
  }
}

TEST(UserProfiles, FirstStartFollowsNoLinkOnEitherSide) {
  const struct {
    const char* label;
    std::set<std::string> installLinks;
    std::set<std::string> userLinks;
    std::set<std::string> linkedWhenMade;
  } cases[] = {
      {"the installation folder", {""}, {}, {}},
      {"the user's folder, or a folder between it and the application data", {}, {""}, {}},
      {"the user's folder swapped for a link once made", {}, {}, {""}},
      {"the installation's profile folder", {"profile"}, {}, {}},
      {"the user's profile folder", {}, {"profile"}, {}},
      {"the user's profile folder swapped once made", {}, {}, {"profile"}},
      {"a game folder of the installation", {"profile\\Quake"}, {}, {}},
      {"a game folder of the user", {}, {"profile\\Doom"}, {}},
      {"a game folder swapped once made", {}, {}, {"profile\\Doom"}},
      {"a player file of the installation", {"profile\\Doom\\Bob.vpr"}, {}, {}},
      {"a player file's name in the user's folder", {}, {"profile\\Quake\\Cy.vpr"}, {}},
      {"the installation's index", {"ProfileIndex.dat"}, {}, {}},
      {"the index's name in the user's folder", {}, {"ProfileIndex.dat"}, {}},
  };
  for (const auto& c : cases) {
    MemoryFirstStart files;
    files.install = SharedInstallation();
    files.installLinks = c.installLinks;
    files.userLinks = c.userLinks;
    files.linkedWhenMade = c.linkedWhenMade;
    EXPECT_EQ(CopyOnFirstStart(files), FirstStart::kLinked) << c.label;
    EXPECT_TRUE(files.usedThroughLink.empty()) << c.label << ": " << files.usedThroughLink[0];
    // No index: the copy is not taken for done.
    EXPECT_EQ(files.user.files.count("ProfileIndex.dat"), 0u) << c.label;
  }
  // Links elsewhere in the installation (a folder the copy does not read) change nothing.
  MemoryFirstStart files;
  files.install = SharedInstallation();
  files.installLinks = {"defaultprofile"};
  EXPECT_EQ(CopyOnFirstStart(files), FirstStart::kCopied);
}

TEST(UserProfiles, InterruptedCopyIsFinishedByTheNextStart) {
  MemoryFirstStart files;
  files.install = SharedInstallation();
  // Fails in the second game's folder, so the first start leaves the other profiles in place but
  // no index.
  files.unreadable.insert("profile\\Quake\\Cy.vpr");
  EXPECT_EQ(CopyOnFirstStart(files), FirstStart::kFailed);
  files.unreadable.clear();
  // Cleared so that the next check shows the second start's work alone: the missing profile and
  // then the index, with the files from the first start not written again.
  files.copied.clear();
  EXPECT_EQ(CopyOnFirstStart(files), FirstStart::kCopied);
  EXPECT_EQ(files.copied, (std::vector<std::string>{"profile\\Quake\\Cy.vpr", "ProfileIndex.dat"}));
  EXPECT_EQ(files.user.files, SharedInstallation().files);
  // A third start finds the index and touches nothing.
  files.copied.clear();
  // The source now differs from the user's index, so any copy over it would show in the last
  // check.
  files.install.files["ProfileIndex.dat"] = "changed by an administrator";
  EXPECT_EQ(CopyOnFirstStart(files), FirstStart::kHasIndex);
  EXPECT_TRUE(files.copied.empty());
  EXPECT_EQ(files.user.files["ProfileIndex.dat"], "[Games]\nNumber=2\n");
}

TEST(UserProfiles, InstallationWithoutAnIndexOrProfiles) {
  MemoryFirstStart none;
  // With no index in the installation there is nothing to start from, and the user's folder must
  // not even be created.
  EXPECT_EQ(CopyOnFirstStart(none), FirstStart::kNoSource);
  EXPECT_FALSE(none.userFolderMade);
  EXPECT_TRUE(none.user.folders.empty());

  // A fresh installation's starting index and no "profile\": the user still gets a "profile\"
  // for Add Game.
  MemoryFirstStart fresh;
  fresh.install.files["ProfileIndex.dat"] = "[Games]\n";
  EXPECT_EQ(CopyOnFirstStart(fresh), FirstStart::kCopied);
  EXPECT_TRUE(fresh.userFolderMade);
  EXPECT_TRUE(fresh.user.folders.count("profile"));
  EXPECT_EQ(fresh.user.files.size(), 1u);
}

TEST(UserProfiles, DeepFoldersAndOddNamesAreNotFollowed) {
  MemoryFirstStart files;
  files.install.files["ProfileIndex.dat"] = "i";
  std::string deep = "profile";
  // Builds a chain of six nested folders with one file in each, deeper than the copy is expected
  // to go.
  for (int level = 0; level < 6; ++level) {
    deep += "\\d";
    files.install.folders.insert(deep);
    files.install.files[deep + "\\f.vpr"] = "x";
  }
  files.install.folders.insert("profile");
  // Listed as a child named "..". Following it would lead out of the profile folder, so it must be
  // skipped without failing the start.
  files.install.folders.insert("profile\\..");
  EXPECT_EQ(CopyOnFirstStart(files), FirstStart::kCopied);
  // The limit lies between these two: three levels below "profile" are copied, the fourth is not.
  // Leaving the deeper ones out still counts as a complete copy.
  EXPECT_TRUE(files.user.files.count("profile\\d\\d\\d\\f.vpr"));
  EXPECT_FALSE(files.user.files.count("profile\\d\\d\\d\\d\\f.vpr"));
  EXPECT_FALSE(files.user.folders.count("profile\\.."));
}

}  // namespace
