/*
 * Packs button choices into a 12-byte record tied to one profile image, and unpacks them again as
 * a bit mask. Building and parsing both go through ProfileCheck, so a record counts only for an
 * image that hashes the same. Reading a side file derives its path, fetches the bytes from the
 * source and hands them to the parser; each refusal on the way gives 0, just as a record without
 * holds does. The registry form carries no check and is only masked.
 */
#include "common/profiles/hold_file.h"

#include <cstring>

#include "common/names.h"

namespace {

constexpr char kMagic[4] = {'H', 'O', 'L', 'D'};
constexpr std::uint32_t kRegDwordType = 4;  // REG_DWORD

}  // namespace

std::uint32_t ProfileCheck(const ProfileFile& profile) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&profile);
  std::uint32_t h = 2166136261u;
  for (std::size_t i = 0; i < sizeof profile; ++i) {
    // Xor before multiply is the FNV-1a order, and the product wraps modulo 2^32. Another order or
    // constant would make the files already written read as no holds.
    h = (h ^ bytes[i]) * 16777619u;
  }
  return h;
}

HoldFileRecord BuildHoldFile(std::uint32_t buttons, const ProfileFile& profile) {
  HoldFileRecord record{};
  std::memcpy(record.magic, kMagic, sizeof kMagic);
  record.version = kHoldFileVersion;
  record.buttons = static_cast<std::uint8_t>(buttons & kHoldPanelMask);
  const std::uint32_t check = ProfileCheck(profile);
  for (int i = 0; i < 4; ++i) {
    // Shifting fixes the byte order on disk whatever the machine's: 0x11223344 is stored as 44 33
    // 22 11.
    record.check[i] = static_cast<std::uint8_t>(check >> (8 * i));
  }
  return record;
}

std::uint32_t ParseHoldFile(const std::uint8_t* bytes, std::size_t size,
                            const ProfileFile& profile) {
  if (bytes == nullptr || size != sizeof(HoldFileRecord)) {
    return 0;
  }
  HoldFileRecord record;
  std::memcpy(&record, bytes, sizeof record);
  if (std::memcmp(record.magic, kMagic, sizeof kMagic) != 0 || record.version != kHoldFileVersion ||
      (record.buttons & ~kHoldPanelMask) != 0 || record.reserved[0] != 0 ||
      record.reserved[1] != 0) {
    return 0;
  }
  std::uint32_t check = 0;
  for (int i = 0; i < 4; ++i) {
    check |= std::uint32_t{record.check[i]} << (8 * i);
  }
  return check == ProfileCheck(profile) ? record.buttons : 0;
}

bool HoldPathFor(const std::string& profilePath, std::string& holdPath) {
  // sizeof counts the closing NUL, so ".vpr" gives 4.
  const std::size_t ending = sizeof kProfileExtension - 1;
  // A path that is nothing but the ending is refused too, as it would leave no name before
  // ".hold".
  if (profilePath.size() <= ending ||
      profilePath.compare(profilePath.size() - ending, ending, kProfileExtension) != 0) {
    return false;
  }
  holdPath = profilePath.substr(0, profilePath.size() - ending) + kHoldExtension;
  return true;
}

std::uint32_t ReadHoldChoice(ProfileSource& source, const std::string& profilePath,
                             const ProfileFile& profile) {
  std::string path;
  if (!HoldPathFor(profilePath, path)) {
    return 0;
  }
  // One byte more than a record: a longer file is no record either.
  std::uint8_t bytes[sizeof(HoldFileRecord) + 1];
  std::size_t got = 0;
  if (!source.ReadWholeFile(path, bytes, sizeof bytes, got)) {
    return 0;
  }
  return ParseHoldFile(bytes, got, profile);
}

std::uint32_t HoldButtonsFromValue(bool found, std::uint32_t type, std::uint32_t size,
                                   const std::uint8_t* bytes) {
  if (!found || type != kRegDwordType || size != 4 || bytes == nullptr) {
    return 0;
  }
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) {
    value |= std::uint32_t{bytes[i]} << (8 * i);
  }
  // Stray high bits are dropped here, so 0xC1 gives 0x01, while ParseHoldFile refuses a whole
  // record for them.
  return value & kHoldPanelMask;
}
