// Which buttons of a profile hold their keys while held, stored beside the files that earlier
// versions read, so those keep their formats byte for byte: a player's choices in a small file of
// their own next to the ".vpr" file ("Ann.hold" beside "Ann.vpr"), and the published map's in the
// value "HoldButtons" beside "ButtonMap". Bit i is button i + 1 (panel i + 1, assignment 4 + i,
// driver record 4 + i), as IOCTL_SET_HOLD_BUTTONS takes it. A missing file or value means no
// holds.
//
// The file carries a check of the profile image it was written beside: a ".vpr" written since by
// anything else (an earlier version, a copy from elsewhere) does not take on choices made for
// other keys. A file that is damaged, of another version or of another image reads as no holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/profile_file.h"
#include "common/profiles/profile_source.h"

inline constexpr std::uint32_t kHoldPanelMask = 0x3F;  // buttons 1 to 6, the editor's panels
inline constexpr char kHoldExtension[] = ".hold";
inline constexpr std::uint8_t kHoldFileVersion = 1;

struct HoldFileRecord {
  char magic[4];             // "HOLD"
  std::uint8_t version;      // kHoldFileVersion
  std::uint8_t buttons;      // bit i: button i + 1 holds; bits 6 and 7 are 0
  std::uint8_t reserved[2];  // 0
  std::uint8_t check[4];     // ProfileCheck of the image written beside it, little-endian
};
static_assert(sizeof(HoldFileRecord) == 12);

// FNV-1a over the 4888 bytes of the image.
std::uint32_t ProfileCheck(const ProfileFile& profile);
HoldFileRecord BuildHoldFile(std::uint32_t buttons, const ProfileFile& profile);
// The buttons of a file's bytes for `profile`; 0 when the bytes are not a whole record of this
// version for this image.
std::uint32_t ParseHoldFile(const std::uint8_t* bytes, std::size_t size,
                            const ProfileFile& profile);
// The side file of a profile file: its ".vpr" ending becomes ".hold". False for a path without
// that ending.
bool HoldPathFor(const std::string& profilePath, std::string& holdPath);
// Reads the side file of `profilePath` for the image read from it: 0 when missing or not for it.
std::uint32_t ReadHoldChoice(ProfileSource& source, const std::string& profilePath,
                             const ProfileFile& profile);
// The published value's buttons: a 4-byte REG_DWORD, other bits than the panels' ignored; any
// other type or size is none.
std::uint32_t HoldButtonsFromValue(bool found, std::uint32_t type, std::uint32_t size,
                                   const std::uint8_t* bytes);
