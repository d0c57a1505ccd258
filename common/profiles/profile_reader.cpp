/*
 * Turns a game and player selection into a path, reads that file over a fallback image, and
 * reduces the image to the key records the driver's table is made from. The table is converted
 * from the same block that is built for publishing, so both carry the same bytes.
 */
#include "common/profiles/profile_reader.h"

#include <cstring>

#include "common/names.h"
#include "common/profiles/name_rules.h"

// BuildButtonMapBlock lays the records back to back; this equality keeps it from overrunning the
// block or leaving a gap.
static_assert(sizeof(PackedRecord) * kAssignments == kButtonMapPublishedBytes);

std::string ProfilePathText(const std::string& installPath, const std::string& userPath,
                            const char* game, const char* player) {
  std::string path;
  // Without a game the player is ignored.
  if (game[0] == '\0') {
    path = installPath + "\\" + kDefaultProfileDir + "no";
  } else if (player[0] == '\0') {
    path = installPath + "\\" + kDefaultProfileDir + game;
  } else {
    path = userPath + "\\" + kProfileDir + game + "\\" + player;
  }
  return path + kProfileExtension;
}

bool ProfilePath(const std::string& installPath, const std::string& userPath, const char* game,
                 const char* player, std::string& path) {
  // An empty name selects a default profile, so it must skip the check, which would answer kEmpty.
  if (game[0] != '\0' && CheckGameName(game) != NameVerdict::kUsable) {
    return false;
  }
  if (player[0] != '\0' && CheckPlayerName(player) != NameVerdict::kUsable) {
    return false;
  }
  path = ProfilePathText(installPath, userPath, game, player);
  return true;
}

ProfileRead ReadProfileFile(ProfileSource& source, const std::string& path,
                            const ProfileFile& fallback, ProfileFile& profile) {
  // Reading into a copy keeps a partly failed read out of `profile`, and lets `fallback` and
  // `profile` be the same object.
  ProfileFile read = fallback;
  std::size_t got = 0;
  if (source.ReadWholeFile(path, &read, sizeof read, got)) {
    profile = read;
    return ProfileRead::kRead;
  }
  profile = fallback;
  return source.FileExists(path) ? ProfileRead::kUnreadable : ProfileRead::kMissing;
}

void BuildButtonMapBlock(const ProfileFile& profile,
                         std::uint8_t (&block)[kButtonMapPublishedBytes]) {
  std::memset(block, 0, sizeof block);
  for (int k = 0; k < kAssignments; ++k) {
    std::memcpy(block + sizeof(PackedRecord) * k, &profile.assignment[k].keys,
                sizeof(PackedRecord));
  }
}

void ProfileToMacroTable(const ProfileFile& profile, MacroTable& table) {
  std::uint8_t published[kButtonMapPublishedBytes];
  BuildButtonMapBlock(profile, published);
  // Bytes after the published records stay zero and convert to the empty records.
  std::uint8_t packed[kButtonMapMaxBytes] = {};
  std::memcpy(packed, published, sizeof published);
  ConvertPackedMap(packed, table);
}
