/*
 * Checks that timed macros are stored in a .vpm file beside their .vpr profile and come back only
 * when they belong to that profile. One macro set is built into bytes, put into an in-memory file
 * store and read back; a missing file, changed keys or an overlong file must each give an empty
 * set.
 */
#include "common/profiles/macro_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/support/memory_profile_files.h"

namespace {

const char kVpr[] = "C:\\u\\profile\\Doom\\Ann.vpr";
const char kVpm[] = "C:\\u\\profile\\Doom\\Ann.vpm";

TEST(MacroFile, PathIsBesideTheProfile) {
  std::string path;
  ASSERT_TRUE(MacroPathFor(kVpr, path));
  EXPECT_EQ(path, kVpm);
  EXPECT_EQ(path.size(), std::string(kVpr).size());
  EXPECT_FALSE(MacroPathFor("C:\\u\\profile\\Doom\\Ann.hold", path));
  EXPECT_FALSE(MacroPathFor(".vpr", path));
}

TEST(MacroFile, ReadsOnlyWhatWasWrittenBesideThisImage) {
  ProfileFile profile{};
  std::strcpy(profile.name, "Ann");
  profile.assignment[4].keys.stepKeys[0] = 1;
  profile.assignment[4].keys.keys[0] = 0x1E;
  TimedMacroSet set{};
  // Bit 5 marks macro[5], the one filled in below.
  set.present = 0x20;
  set.macro[5].stepCount = 1;
  set.macro[5].step[0].mouse = kMouseMiddle;
  SetStepWaitMs(set.macro[5].step[0], 499);
  std::vector<std::uint8_t> bytes(kSideDataWrittenMax);
  // The buffer starts at the largest size a build can write, then is cut to the length returned.
  bytes.resize(BuildMacroFile(set, profile, bytes.data()));

  MemoryProfileFiles files;
  EXPECT_EQ(ReadMacroFile(files, kVpr, profile).present, 0);  // none yet: an earlier version's
  files.files[kVpm] = std::string(bytes.begin(), bytes.end());
  TimedMacroSet read = ReadMacroFile(files, kVpr, profile);
  EXPECT_EQ(std::memcmp(&read, &set, sizeof read), 0);

  ProfileFile since = profile;  // the ".vpr" saved again by an earlier version with other keys
  since.assignment[4].keys.keys[0] = 0x1F;
  EXPECT_EQ(ReadMacroFile(files, kVpr, since).present, 0);

  files.files[kVpm] += std::string(kSideDataMaxBytes, '\0');  // longer than any reader takes
  EXPECT_EQ(ReadMacroFile(files, kVpr, profile).present, 0);
  files.unreadable.insert(kVpm);
  EXPECT_EQ(ReadMacroFile(files, kVpr, profile).present, 0);
}

}  // namespace
