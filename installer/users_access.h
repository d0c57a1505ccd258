// What members of Users may do in the places the installer sets access lists on, written as the
// security descriptors it sets (SDDL text). Everything else of the installation stays as Program
// Files has it: administrators may change it, users may read and run it.
#pragma once

#include <cstdint>
#include <string>

// The places the installer sets access lists on: where a standard user's editor writes, and the
// machine's settings.
enum class SavedPlace {
  kSettingsKey,    // HKLM\SOFTWARE\Zolvan\Brannoc 2\CurrentVersion: "Path" and "Language", read
                   // by all, changed by administrators only (what users save is in their own hive)
  kProfileFolder,  // <installation>\profile\: one folder per game, one .vpr file per player
  kGameIndex,      // <installation>\ProfileIndex.dat
};

// Access rights as the system numbers them (files, folders, registry keys).
namespace rights {
inline constexpr std::uint32_t kDelete = 0x00010000;
inline constexpr std::uint32_t kWriteDac = 0x00040000;
inline constexpr std::uint32_t kWriteOwner = 0x00080000;
inline constexpr std::uint32_t kFileWriteData = 0x0002;    // in a folder: create files
inline constexpr std::uint32_t kFileAppendData = 0x0004;   // in a folder: create folders
inline constexpr std::uint32_t kFileDeleteChild = 0x0040;  // a folder: delete what it holds
inline constexpr std::uint32_t kFileGenericRead = 0x00120089;
inline constexpr std::uint32_t kFileGenericWrite = 0x00120116;
inline constexpr std::uint32_t kFileGenericExecute = 0x001200A0;
inline constexpr std::uint32_t kKeyQueryValue = 0x0001;
inline constexpr std::uint32_t kKeyRead = 0x00020019;
}  // namespace rights

// Users' rights on one place: on the place itself, and on what is made inside it later (0: the
// grant is not inherited).
struct UsersAccess {
  std::uint32_t onPlace;
  std::uint32_t onContents;
};

UsersAccess UsersAccessOf(SavedPlace place);

// The place's whole access list, protected from what its parent passes down: the system and
// administrators in full (also on contents), Users as UsersAccessOf says. Set it on the place
// itself only: it is not pushed onto what already lies inside.
std::string AccessDescriptor(SavedPlace place);
