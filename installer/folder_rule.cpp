#include "installer/folder_rule.h"

#include <cstring>

#include "installer/users_access.h"

namespace {

constexpr std::uint32_t kGenericRead = 0x80000000;
constexpr std::uint32_t kGenericWrite = 0x40000000;
constexpr std::uint32_t kGenericExecute = 0x20000000;
constexpr std::uint32_t kGenericAll = 0x10000000;
constexpr std::uint32_t kMaximumAllowed = 0x02000000;
constexpr std::uint32_t kFileAllAccess = 0x001F01FF;

// The rights a mask gives on a file or folder, its generic rights as files map them.
std::uint32_t FileRights(std::uint32_t mask) {
  std::uint32_t rights = mask & 0x01FFFFFF;  // the specific and standard rights
  if ((mask & kGenericRead) != 0) {
    rights |= rights::kFileGenericRead;
  }
  if ((mask & kGenericWrite) != 0) {
    rights |= rights::kFileGenericWrite;
  }
  if ((mask & kGenericExecute) != 0) {
    rights |= rights::kFileGenericExecute;
  }
  if ((mask & (kGenericAll | kMaximumAllowed)) != 0) {
    rights |= kFileAllAccess;
  }
  return rights;
}

constexpr std::uint32_t kReadAndRun = rights::kFileGenericRead | rights::kFileGenericExecute;
// What lets someone take a folder on the path away or put another in its place: delete or
// rename it (also through a parent's right to delete what it holds), or give themselves that
// through its list or its owner.
constexpr std::uint32_t kReplaces =
    rights::kDelete | rights::kWriteDac | rights::kWriteOwner | rights::kFileDeleteChild;

// Whether an entry's rights count as another's: the administrators' do not, a creator-owner
// placeholder gives nobody anything, the owner's rights are the owner's.
bool IsOthers(const AccessEntry& entry, Principal owner) {
  switch (entry.who) {
    case Principal::kAdministrators:
    case Principal::kCreatorOwner:
      return false;
    case Principal::kOwnerRights:
      return owner != Principal::kAdministrators;
    case Principal::kOthers:
      return true;
  }
  return true;
}

// The administrators' own: owned by them and with a list (no list lets everyone in).
bool AdministratorsOwn(const PlaceFacts& place) {
  return place.owner == Principal::kAdministrators && !place.noList;
}

// A folder above the installation folder: nobody else may replace it or what it holds.
bool AboveIsClosed(const PlaceFacts& place) {
  if (!AdministratorsOwn(place)) {
    return false;
  }
  for (const AccessEntry& entry : place.entries) {
    // Entries only for what is made inside reach the installation folder only by inheritance,
    // and then stand in its own list.
    if (entry.deny || (entry.flags & kInheritOnly) != 0 || !IsOthers(entry, place.owner)) {
      continue;
    }
    if ((FileRights(entry.mask) & kReplaces) != 0) {
      return false;
    }
  }
  return true;
}

bool EndsWith(const std::string& name, const char* end) {
  const std::size_t length = std::strlen(end);
  if (name.size() < length) {
    return false;
  }
  for (std::size_t i = 0; i < length; ++i) {
    char c = name[name.size() - length + i];
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
    if (c != end[i]) {
      return false;
    }
  }
  return true;
}

}  // namespace

Principal PrincipalOf(const char* sid, const char* alsoAdministrators) {
  static const char* const kAdministrators[] = {
      "S-1-5-18",      // the system
      "S-1-5-32-544",  // the Administrators group
      // TrustedInstaller, which owns the system's folders (the root, Program Files)
      "S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464",
  };
  for (const char* administrators : kAdministrators) {
    if (std::strcmp(sid, administrators) == 0) {
      return Principal::kAdministrators;
    }
  }
  if (alsoAdministrators != nullptr && std::strcmp(sid, alsoAdministrators) == 0) {
    return Principal::kAdministrators;
  }
  if (std::strcmp(sid, "S-1-3-0") == 0) {
    return Principal::kCreatorOwner;
  }
  if (std::strcmp(sid, "S-1-3-4") == 0) {
    return Principal::kOwnerRights;
  }
  // The creator's group (S-1-3-1) among them: it is the group of whoever creates, ordinary users
  // included.
  return Principal::kOthers;
}

bool IsLibraryName(const std::string& name) {
  // A .local file or folder beside a program redirects where its libraries come from.
  return EndsWith(name, ".dll") || EndsWith(name, ".local");
}

FolderVerdict JudgeInstallFolder(const InstallFolderFacts& facts) {
  // Above: the missing ones (made by the installer with its own list) lie directly above the
  // folder; the first that exists, and every one beyond it, must be closed to others.
  bool existingSeen = false;
  for (const PlaceFacts& place : facts.above) {
    if (!place.readable) {
      return FolderVerdict::kUnreadable;
    }
    if (!place.exists) {
      if (existingSeen) {
        return FolderVerdict::kUnreadable;  // a gap: the path is not what was read
      }
      continue;
    }
    existingSeen = true;
    if (place.link) {
      return FolderVerdict::kLink;
    }
    if (!AboveIsClosed(place)) {
      return FolderVerdict::kAboveIsOpen;
    }
  }
  if (!existingSeen) {
    return FolderVerdict::kUnreadable;  // not even a drive's root
  }

  const PlaceFacts& folder = facts.folder;
  if (!folder.readable) {
    return FolderVerdict::kUnreadable;
  }
  if (!folder.exists) {
    return FolderVerdict::kMake;
  }
  if (folder.link) {
    return FolderVerdict::kLink;
  }
  if (folder.owner != Principal::kAdministrators) {
    return FolderVerdict::kOwnedByOthers;
  }
  if (folder.noList) {
    return FolderVerdict::kOthersMayChange;
  }
  for (const AccessEntry& entry : folder.entries) {
    // On the folder and on what it holds alike: what it holds already may have been changed.
    if (!entry.deny && IsOthers(entry, folder.owner) &&
        (FileRights(entry.mask) & ~kReadAndRun) != 0) {
      return FolderVerdict::kOthersMayChange;
    }
  }
  for (const std::string& name : facts.names) {
    if (IsLibraryName(name)) {
      return FolderVerdict::kHoldsLibraries;
    }
  }
  return FolderVerdict::kTake;
}

int FolderVerdictCode(FolderVerdict verdict) {
  return FolderTaken(verdict) ? 0 : 20 + static_cast<int>(verdict);
}
