// What members of Users may do in the places the installer sets access lists on, written as the
// security descriptors it sets (SDDL text): read the machine's settings, and read and run what the
// installation folder holds. Each user's own games and players live in that user's application
// data (common/profiles/user_profiles.h), so no file one user may change decides what another
// user's buttons type.
#pragma once

#include <cstdint>
#include <string>

enum class GuardedPlace {
  kSettingsKey,    // HKLM\SOFTWARE\Zolvan\Brannoc 2\CurrentVersion: "Path" and "Language", read
                   // by all, changed by administrators only (what users save is in their own hive)
  kInstallFolder,  // the installation folder: the programs, defaultprofile\, and an earlier
                   // version's shared profile\ and ProfileIndex.dat, which each user's first start
                   // copies
};

// Access rights as the system numbers them (files, folders, registry keys).
namespace rights {
inline constexpr std::uint32_t kDelete = 0x00010000;
inline constexpr std::uint32_t kWriteDac = 0x00040000;
inline constexpr std::uint32_t kWriteOwner = 0x00080000;
inline constexpr std::uint32_t kFileWriteData = 0x0002;   // in a folder: create files
inline constexpr std::uint32_t kFileAppendData = 0x0004;  // in a folder: create folders
inline constexpr std::uint32_t kFileWriteEa = 0x0010;
inline constexpr std::uint32_t kFileDeleteChild = 0x0040;  // a folder: delete what it holds
inline constexpr std::uint32_t kFileWriteAttributes = 0x0100;
inline constexpr std::uint32_t kFileGenericRead = 0x00120089;
inline constexpr std::uint32_t kFileGenericWrite = 0x00120116;
inline constexpr std::uint32_t kFileGenericExecute = 0x001200A0;
inline constexpr std::uint32_t kKeyQueryValue = 0x0001;
inline constexpr std::uint32_t kKeySetValue = 0x0002;
inline constexpr std::uint32_t kKeyRead = 0x00020019;
}  // namespace rights

// Users' rights on one place: on the place itself, and on what lies or is made inside it (0: the
// grant is not inherited).
struct UsersAccess {
  std::uint32_t onPlace;
  std::uint32_t onContents;
};

UsersAccess UsersAccessOf(GuardedPlace place);

// The place's whole access list, protected from what its parent passes down: the system and
// administrators in full (also on contents), Users as UsersAccessOf says. The installation folder
// is owned by the administrators: a folder a user made before the install is no longer theirs.
std::string AccessDescriptor(GuardedPlace place);

// What each file and folder inside the installation folder gets, set anew on every install: owned
// by the administrators, and only the entries the folder passes down, marked as inherited and not
// protected, so that an earlier version's grants on profile\ and ProfileIndex.dat go and the
// folder's list reaches everything again.
std::string InsideInstallDescriptor(bool folder);

// Deeper than this under the installation folder, nothing is rewritten (the programs' files lie at
// most three levels down; a loop of folders ends here).
inline constexpr int kDeepestGuardedFolder = 8;
