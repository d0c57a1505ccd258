// Whether the installer may take a folder as the installation folder: the programs' own folder is
// searched first for the libraries they import, and the Run entries start the driver host for
// every user, so no one but the administrators may have shaped it, or be able to replace it.
//
// The rule is decided here from what the security descriptors say (the Win32 side reads them with
// GetNamedSecurityInfoW and names each principal with PrincipalOf): the folder is taken when it
// does not exist yet, or when it is the administrators' (owner the system, the Administrators
// group or TrustedInstaller; others read and run only) and holds no library; and in both cases
// only when every folder above it up to the root is the administrators' and lets no one else
// delete or rename it, or delete or rename what it holds. Nothing that is a link (junction,
// symbolic link, mount point) is taken, as a folder or above one: what it leads to can change.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Whom an access entry or an owner names, as far as the rule cares.
enum class Principal : std::uint8_t {
  kAdministrators,  // the system, the Administrators group, TrustedInstaller
  kCreatorOwner,    // a placeholder for whoever creates an object inside: grants nobody anything
                    // here, and only those who may create inside (judged by the other entries)
                    // ever get it
  kOwnerRights,     // the owner, whoever that is
  kOthers,          // anyone else: a user, Users, Authenticated Users, Everyone, a creator's group
};

// A SID's text ("S-1-5-18") as the rule names it. `alsoAdministrators` (may be null) is one more
// SID counted as the administrators: under Wine, where no file keeps an owner of its own and every
// file reads as owned by and open to the one Wine user, who holds every right.
Principal PrincipalOf(const char* sid, const char* alsoAdministrators);

// One entry of an access list, as the system stores it.
struct AccessEntry {
  Principal who;
  bool deny;           // a denying entry (only takes rights away: the rule does not count on it)
  std::uint8_t flags;  // the entry's inheritance flags (kInheritOnly and the others)
  std::uint32_t mask;  // the rights, generic ones included
};

inline constexpr std::uint8_t kObjectInherit = 0x01;
inline constexpr std::uint8_t kContainerInherit = 0x02;
inline constexpr std::uint8_t kInheritOnly = 0x08;  // not for the folder itself, only inside it

// What the descriptor reader found for one folder on the path.
struct PlaceFacts {
  bool exists = false;
  bool readable = true;  // its owner and list could be read
  bool link = false;     // a reparse point
  Principal owner = Principal::kOthers;
  bool noList = false;  // no access list at all: everyone may do everything (a FAT drive)
  std::vector<AccessEntry> entries;
};

struct InstallFolderFacts {
  PlaceFacts folder;
  std::vector<std::string> names;  // what the folder holds, by name (not "." and "..")
  std::vector<PlaceFacts> above;   // its parent first, up to the root of its drive
};

enum class FolderVerdict : std::uint8_t {
  kMake,             // it does not exist: make it, and any missing folder above it, with the
                     // installation's protected list before writing anything
  kTake,             // the administrators' already (an earlier installation's, or made clean):
                     // set the protected list on it before writing anything
  kOwnedByOthers,    // someone else owns it (who may then change its list at any time)
  kOthersMayChange,  // its list lets others more than read and run, on it or on what it holds
  kAboveIsOpen,      // a folder above it is not the administrators' or lets others delete or
                     // rename it or what it holds (so the installation folder could be replaced)
  kLink,             // it, or a folder above it, is a link
  kHoldsLibraries,   // it holds a library (.dll) or a redirection (.local) that is not ours:
                     // refused, not removed, since it may be another program's and we cannot
                     // tell who put it there
  kUnreadable,       // an owner or a list could not be read
};

// The refusals are the verdicts after kTake.
inline bool FolderTaken(FolderVerdict verdict) {
  return verdict == FolderVerdict::kMake || verdict == FolderVerdict::kTake;
}

FolderVerdict JudgeInstallFolder(const InstallFolderFacts& facts);

// A name the programs' loader would pick up from their own folder.
bool IsLibraryName(const std::string& name);

// The helper's exit code for a verdict (0 taken, 20 + the verdict's number refused).
int FolderVerdictCode(FolderVerdict verdict);
