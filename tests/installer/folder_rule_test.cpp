#include "installer/folder_rule.h"

#include <gtest/gtest.h>

#include "installer/users_access.h"

namespace {

using P = Principal;

constexpr std::uint8_t kOICI = kObjectInherit | kContainerInherit;
constexpr std::uint8_t kOICIIO = kOICI | kInheritOnly;
constexpr std::uint32_t kFull = 0x001F01FF;
constexpr std::uint32_t kReadRun = 0x001200A9;
constexpr std::uint32_t kModify = 0x001301BF;
constexpr std::uint32_t kAddSubfolder = 0x00000004;
constexpr std::uint32_t kGenericAll = 0x10000000;
constexpr std::uint32_t kGenericWrite = 0x40000000;
constexpr std::uint32_t kGenericReadRun = 0xA0000000;

AccessEntry Allow(P who, std::uint8_t flags, std::uint32_t mask) {
  return {who, false, flags, mask};
}
AccessEntry Deny(P who, std::uint8_t flags, std::uint32_t mask) {
  return {who, true, flags, mask};
}

PlaceFacts Place(P owner, std::vector<AccessEntry> entries) {
  PlaceFacts place;
  place.exists = true;
  place.owner = owner;
  place.entries = std::move(entries);
  return place;
}
PlaceFacts Missing() {
  return PlaceFacts{};
}

// C:\ as Windows 10 and 11 set it up: TrustedInstaller's; Authenticated Users may add folders to
// it and change what they add, which reaches nothing above our folder.
PlaceFacts Root() {
  return Place(P::kAdministrators,
               {Allow(P::kAdministrators, kOICI, kFull), Allow(P::kAdministrators, kOICI, kFull),
                Allow(P::kOthers, kOICI, kReadRun), Allow(P::kOthers, kOICIIO, kModify),
                Allow(P::kOthers, 0, kAddSubfolder)});
}
// C:\Program Files: TrustedInstaller's, read and run for users, creators get their own files.
PlaceFacts ProgramFiles() {
  return Place(
      P::kAdministrators,
      {Allow(P::kAdministrators, 0, kFull), Allow(P::kAdministrators, kOICIIO, kGenericAll),
       Allow(P::kOthers, kOICI, kReadRun), Allow(P::kCreatorOwner, kOICIIO, kGenericAll)});
}
// A folder an administrator made under Program Files: its inherited entries.
PlaceFacts MadeUnderProgramFiles() {
  return Place(P::kAdministrators,
               {Allow(P::kAdministrators, kOICI, kFull), Allow(P::kOthers, kOICI, kReadRun),
                Allow(P::kCreatorOwner, kOICIIO, kGenericAll)});
}
// Our protected list (installer/users_access.h).
PlaceFacts Ours() {
  return Place(P::kAdministrators,
               {Allow(P::kAdministrators, kOICI, kFull), Allow(P::kAdministrators, kOICI, kFull),
                Allow(P::kOthers, kOICI, kReadRun)});
}
// What a user makes at the root: theirs, and Authenticated Users' change inherited from C:\.
PlaceFacts UserMade() {
  return Place(P::kOthers, {Allow(P::kAdministrators, kOICI, kFull),
                            Allow(P::kOthers, kOICI, kReadRun), Allow(P::kOthers, kOICI, kModify)});
}
// What an administrator makes at the root: theirs, but the same inherited change for users.
PlaceFacts AdminMadeAtRoot() {
  return Place(P::kAdministrators,
               {Allow(P::kAdministrators, kOICI, kFull), Allow(P::kOthers, kOICI, kReadRun),
                Allow(P::kOthers, kOICI, kModify)});
}

PlaceFacts With(PlaceFacts place, AccessEntry entry) {
  place.entries.push_back(entry);
  return place;
}

struct Case {
  const char* name;
  InstallFolderFacts facts;
  FolderVerdict expected;
};

std::vector<Case> Cases() {
  const std::vector<PlaceFacts> underProgramFiles = {MadeUnderProgramFiles(), ProgramFiles(),
                                                     Root()};
  PlaceFacts link = Ours();
  link.link = true;
  PlaceFacts fat = Place(P::kOthers, {});
  fat.noList = true;
  PlaceFacts adminNoList = Place(P::kAdministrators, {});
  adminNoList.noList = true;
  PlaceFacts unreadable;
  unreadable.exists = true;
  unreadable.readable = false;
  PlaceFacts ownedByUser = Ours();
  ownedByUser.owner = P::kOthers;
  return {
      // Taken.
      {"new, under Program Files\\Zolvan",
       {Missing(), {}, underProgramFiles},
       FolderVerdict::kMake},
      {"new, Zolvan missing too",
       {Missing(), {}, {Missing(), ProgramFiles(), Root()}},
       FolderVerdict::kMake},
      {"new, at the root (users may add folders there)",
       {Missing(), {}, {Root()}},
       FolderVerdict::kMake},
      {"ours, kept from an earlier installation",
       {Ours(), {"t63joy.exe", "profile", "ProfileIndex.dat", "guide"}, underProgramFiles},
       FolderVerdict::kTake},
      {"admin-owned clean, made under Program Files",
       {MadeUnderProgramFiles(), {"readme.txt"}, underProgramFiles},
       FolderVerdict::kTake},
      {"generic read and run for users",
       {Place(P::kAdministrators, {Allow(P::kOthers, kOICI, kGenericReadRun)}),
        {},
        underProgramFiles},
       FolderVerdict::kTake},
      {"owner rights of the administrators' folder",
       {With(Ours(), Allow(P::kOwnerRights, kOICI, kFull)), {}, underProgramFiles},
       FolderVerdict::kTake},

      // The folder itself.
      {"user-made", {UserMade(), {}, {Root()}}, FolderVerdict::kOwnedByOthers},
      {"ours but owned by a user",
       {ownedByUser, {}, underProgramFiles},
       FolderVerdict::kOwnedByOthers},
      {"admin-made at the root: users may change it",
       {AdminMadeAtRoot(), {}, {Root()}},
       FolderVerdict::kOthersMayChange},
      {"users may only add files",
       {With(Ours(), Allow(P::kOthers, 0, 0x2)), {}, underProgramFiles},
       FolderVerdict::kOthersMayChange},
      {"users may change what it holds, not it",
       {With(Ours(), Allow(P::kOthers, kOICIIO, kModify)), {}, underProgramFiles},
       FolderVerdict::kOthersMayChange},
      {"generic write for Everyone",
       {With(Ours(), Allow(P::kOthers, 0, kGenericWrite)), {}, underProgramFiles},
       FolderVerdict::kOthersMayChange},
      {"a denial does not make up for a grant",
       {With(With(Ours(), Deny(P::kOthers, kOICI, kModify)), Allow(P::kOthers, kOICI, kModify)),
        {},
        underProgramFiles},
       FolderVerdict::kOthersMayChange},
      {"owner rights of a user's folder",
       {With(ownedByUser, Allow(P::kOwnerRights, 0, kFull)), {}, underProgramFiles},
       FolderVerdict::kOwnedByOthers},
      {"no list at all, administrators' (everyone may do everything)",
       {adminNoList, {}, underProgramFiles},
       FolderVerdict::kOthersMayChange},
      {"a FAT drive's folder", {fat, {}, {fat}}, FolderVerdict::kAboveIsOpen},

      // Planted libraries: refused, never cleaned; a user-made folder is refused whatever it holds.
      {"user-made, holding dinput8.dll and winmm.dll",
       {UserMade(), {"dinput8.dll", "winmm.dll"}, {Root()}},
       FolderVerdict::kOwnedByOthers},
      {"admin-owned clean, holding WINMM.DLL",
       {MadeUnderProgramFiles(), {"WINMM.DLL"}, underProgramFiles},
       FolderVerdict::kHoldsLibraries},
      {"ours, holding a redirection folder",
       {Ours(), {"t63joy.exe", "t63joy.exe.local"}, underProgramFiles},
       FolderVerdict::kHoldsLibraries},
      {"ours, a name only like a library",
       {Ours(), {"dll", "notes.dll.txt"}, underProgramFiles},
       FolderVerdict::kTake},

      // Above it.
      {"a user-made parent (C:\\Games)",
       {Ours(), {}, {UserMade(), Root()}},
       FolderVerdict::kAboveIsOpen},
      {"new under a user-made parent",
       {Missing(), {}, {UserMade(), Root()}},
       FolderVerdict::kAboveIsOpen},
      {"an administrators' parent that users may change",
       {Ours(), {}, {AdminMadeAtRoot(), Root()}},
       FolderVerdict::kAboveIsOpen},
      {"a parent users may delete from",
       {Ours(), {}, {With(Ours(), Allow(P::kOthers, 0, 0x40)), Root()}},
       FolderVerdict::kAboveIsOpen},
      {"a grandparent users may rename",
       {Ours(), {}, {Ours(), With(Ours(), Allow(P::kOthers, 0, 0x10000)), Root()}},
       FolderVerdict::kAboveIsOpen},
      {"a parent whose list users may write",
       {Ours(), {}, {With(Ours(), Allow(P::kOthers, 0, 0x40000)), Root()}},
       FolderVerdict::kAboveIsOpen},
      {"a parent users may add to only",
       {Ours(), {}, {With(Ours(), Allow(P::kOthers, 0, 0x6)), Root()}},
       FolderVerdict::kTake},
      {"a parent with users' change for what is made inside",
       {Ours(), {}, {With(Ours(), Allow(P::kOthers, kOICIIO, kModify)), Root()}},
       FolderVerdict::kTake},
      {"a parent's owner rights, the parent a user's",
       {Ours(), {}, {With(UserMade(), Allow(P::kOwnerRights, 0, kReadRun)), Root()}},
       FolderVerdict::kAboveIsOpen},

      // Links and what cannot be read.
      {"the folder a link", {link, {}, underProgramFiles}, FolderVerdict::kLink},
      {"a link above it", {Ours(), {}, {link, Root()}}, FolderVerdict::kLink},
      {"the folder unreadable", {unreadable, {}, underProgramFiles}, FolderVerdict::kUnreadable},
      {"a parent unreadable", {Missing(), {}, {unreadable, Root()}}, FolderVerdict::kUnreadable},
      {"a missing folder above an existing one",
       {Missing(), {}, {Ours(), Missing(), Root()}},
       FolderVerdict::kUnreadable},
      {"no root at all", {Missing(), {}, {Missing()}}, FolderVerdict::kUnreadable},
  };
}

TEST(FolderRule, Table) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(static_cast<int>(JudgeInstallFolder(c.facts)), static_cast<int>(c.expected));
  }
}

// Whom the descriptor reader's SIDs name.
TEST(FolderRule, Principals) {
  const char* const wineUser = "S-1-5-21-0-0-0-1000";
  struct {
    const char* sid;
    const char* also;
    Principal expected;
  } const cases[] = {
      {"S-1-5-18", nullptr, P::kAdministrators},
      {"S-1-5-32-544", nullptr, P::kAdministrators},
      {"S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464", nullptr,
       P::kAdministrators},
      {"S-1-5-32-545", nullptr, P::kOthers},  // Users
      {"S-1-5-11", nullptr, P::kOthers},      // Authenticated Users
      {"S-1-1-0", nullptr, P::kOthers},       // Everyone
      {"S-1-5-80-956008885-3418522649-1831038044-1853292631-227147846", nullptr, P::kOthers},
      {"S-1-5-32-5440", nullptr, P::kOthers},
      {"S-1-5-21-1-2-3-500", nullptr, P::kOthers},  // an administrator's own account
      {"S-1-3-0", nullptr, P::kCreatorOwner},
      {"S-1-3-1", nullptr, P::kOthers},  // the creator's group
      {"S-1-3-4", nullptr, P::kOwnerRights},
      {wineUser, nullptr, P::kOthers},
      {wineUser, wineUser, P::kAdministrators},
      {"S-1-5-21-0-0-0-1001", wineUser, P::kOthers},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sid);
    EXPECT_EQ(static_cast<int>(PrincipalOf(c.sid, c.also)), static_cast<int>(c.expected));
  }
}

// Under Wine every file reads as the Wine user's with that user in full and Everyone as the unix
// mode's other bits say: counted as the administrators, the default folder is taken and one that
// others may write to is not.
TEST(FolderRule, AsWineReadsIt) {
  auto wine = [](std::uint32_t everyone) {
    return Place(P::kAdministrators,
                 {Allow(P::kAdministrators, kOICI, kFull), Allow(P::kAdministrators, kOICI, kFull),
                  Allow(P::kOthers, kOICI, everyone)});
  };
  const PlaceFacts closed = wine(kReadRun);
  const PlaceFacts open = wine(kModify);  // mode 0777
  EXPECT_EQ(JudgeInstallFolder({Missing(), {}, {closed, closed, closed}}), FolderVerdict::kMake);
  EXPECT_EQ(JudgeInstallFolder({closed, {"dinput8.dll"}, {closed, closed}}),
            FolderVerdict::kHoldsLibraries);
  EXPECT_EQ(JudgeInstallFolder({open, {"dinput8.dll"}, {closed, closed}}),
            FolderVerdict::kOthersMayChange);
  EXPECT_EQ(JudgeInstallFolder({closed, {}, {open, closed}}), FolderVerdict::kAboveIsOpen);
}

}  // namespace
