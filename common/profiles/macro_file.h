// A player's timed macros in "<player>.vpm" next to "<player>.vpr" (common/macro_side_data.h),
// tied to the ".vpr" image by its check: a profile written since by an earlier version, or copied
// from elsewhere, plays its ten-step records. The extension is as long as ".vpr", so the longest
// path the programs build stays what the installer allows for.
#pragma once

#include <string>

#include "common/macro_side_data.h"
#include "common/profile_file.h"
#include "common/profiles/profile_source.h"

inline constexpr char kMacroExtension[] = ".vpm";
static_assert(sizeof kMacroExtension == 5);

// The side file of a profile file: its ".vpr" ending becomes ".vpm". False for a path without
// that ending.
bool MacroPathFor(const std::string& profilePath, std::string& macroPath);
// Reads the side file of `profilePath` for the image read from it; an empty set when it is
// missing, damaged or not written beside this image.
TimedMacroSet ReadMacroFile(ProfileSource& source, const std::string& profilePath,
                            const ProfileFile& profile);
// The same with the shift set and the modes written beside them.
TimedMacroSet ReadMacroFile(ProfileSource& source, const std::string& profilePath,
                            const ProfileFile& profile, ShiftSideData& shift);
// The side data of a profile's timed macros (room for kSideDataWrittenMax in `out`).
std::size_t BuildMacroFile(const TimedMacroSet& set, const ProfileFile& profile, std::uint8_t* out);
std::size_t BuildMacroFile(const TimedMacroSet& set, const ShiftSideData& shift,
                           const ProfileFile& profile, std::uint8_t* out);
