#include "common/profiles/macro_file.h"

#include <vector>

#include "common/names.h"

bool MacroPathFor(const std::string& profilePath, std::string& macroPath) {
  const std::size_t ending = sizeof kProfileExtension - 1;
  if (profilePath.size() <= ending ||
      profilePath.compare(profilePath.size() - ending, ending, kProfileExtension) != 0) {
    return false;
  }
  macroPath = profilePath.substr(0, profilePath.size() - ending) + kMacroExtension;
  return true;
}

TimedMacroSet ReadMacroFile(ProfileSource& source, const std::string& profilePath,
                            const ProfileFile& profile) {
  ShiftSideData shift;
  return ReadMacroFile(source, profilePath, profile, shift);
}

TimedMacroSet ReadMacroFile(ProfileSource& source, const std::string& profilePath,
                            const ProfileFile& profile, ShiftSideData& shift) {
  shift = ShiftSideData{};
  TimedMacroSet set{};
  std::string path;
  if (!MacroPathFor(profilePath, path)) {
    return set;
  }
  // One byte more than a reader takes: a longer file is damage, not a file cut short.
  std::vector<std::uint8_t> bytes(kSideDataMaxBytes + 1);
  std::size_t got = 0;
  if (!source.ReadWholeFile(path, bytes.data(), bytes.size(), got)) {
    return set;
  }
  ParseSideData(bytes.data(), got, &profile, sizeof profile, set, shift);
  return set;
}

std::size_t BuildMacroFile(const TimedMacroSet& set, const ProfileFile& profile,
                           std::uint8_t* out) {
  return BuildSideData(set, &profile, sizeof profile, out);
}

std::size_t BuildMacroFile(const TimedMacroSet& set, const ShiftSideData& shift,
                           const ProfileFile& profile, std::uint8_t* out) {
  return BuildSideData(set, shift, &profile, sizeof profile, out);
}
