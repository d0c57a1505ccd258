/*
 * Exercises profile handling without a disk: reading a profile over a fallback, building the path
 * of a profile file, and converting a profile's packed key records into the driver's table. Each
 * test fills its own inputs, so the tests can run in any order. They also check what a failed or
 * short read leaves in the output, since callers go on to use it.
 */
#include "common/profiles/profile_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/memory_profile_files.h"

namespace {

TEST(ProfileReader, ReadsWhatIsThereAndTellsMissingFromUnreadable) {
  MemoryProfileFiles files;
  ProfileFile fallback{};
  std::strcpy(fallback.name, "fallback");
  ProfileFile whole{};
  std::strcpy(whole.name, "whole");
  files.files["C:\\p\\whole.vpr"] =
      std::string(reinterpret_cast<const char*>(&whole), sizeof whole);
  // Shorter than a ProfileFile: the three bytes replace "fal" at the start of "fallback" and leave
  // "lback", giving "abclback". A short file still counts as read.
  files.files["C:\\p\\short.vpr"] = "abc";
  // The same bytes as the short file, so the unreadable mark alone decides the result, and "abc"
  // must not show up in the profile.
  files.files["C:\\p\\locked.vpr"] = "abc";
  files.unreadable.insert("C:\\p\\locked.vpr");
  const struct {
    const char* path;
    ProfileRead read;
    const char* name;
  } cases[] = {
      {"C:\\p\\whole.vpr", ProfileRead::kRead, "whole"},
      {"C:\\p\\short.vpr", ProfileRead::kRead, "abclback"},  // the fallback after its end
      {"C:\\p\\none.vpr", ProfileRead::kMissing, "fallback"},
      {"C:\\p\\locked.vpr", ProfileRead::kUnreadable, "fallback"},
  };
  for (const auto& c : cases) {
    // Not initialised here, so the missing and unreadable cases pass only if ReadProfileFile
    // itself writes the fallback into it.
    ProfileFile profile;
    EXPECT_EQ(ReadProfileFile(files, c.path, fallback, profile), c.read) << c.path;
    EXPECT_STREQ(profile.name, c.name) << c.path;
  }
}

TEST(ProfileReader, PathsStayInsideTheProfileFolders) {
  // Defaults from the installation, a player's file from the user's own folder.
  std::string path = "untouched";
  EXPECT_TRUE(ProfilePath("C:\\Z", "C:\\U", "", "", path));
  EXPECT_EQ(path, "C:\\Z\\defaultprofile\\no.vpr");
  EXPECT_TRUE(ProfilePath("C:\\Z", "C:\\U", "Doom", "", path));
  EXPECT_EQ(path, "C:\\Z\\defaultprofile\\Doom.vpr");
  EXPECT_TRUE(ProfilePath("C:\\Z", "C:\\U", "Doom", "Ann", path));
  EXPECT_EQ(path, "C:\\U\\profile\\Doom\\Ann.vpr");
  EXPECT_FALSE(ProfilePath("C:\\Z", "C:\\U", "Doom", "..\\..\\x", path));
  EXPECT_FALSE(ProfilePath("C:\\Z", "C:\\U", "..", "Ann", path));
  // Still the path of the last accepted call: a refused name leaves the output untouched.
  EXPECT_EQ(path, "C:\\U\\profile\\Doom\\Ann.vpr");
}

// The driver's table of a profile is what the published block converts to: button 1's steps in
// their own slots, the records after the fourteen published ones empty.
TEST(ProfileReader, TableIsThePublishedBlockConverted) {
  ProfileFile profile{};
  PackedRecord& button1 = profile.assignment[kFirstPanelAssignment].keys;
  // The codes lie back to back and the counts 2 and 1 split them: 0x1D and 0x2E form the first
  // step, 0x3B the second.
  button1 = PackedRecord{3, {2, 1}, {0x1D, 0x2E, 0x3B}};
  std::strcpy(profile.assignment[kFirstPanelAssignment].text, "Ctrl+C F1 ");
  profile.assignment[13].keys = PackedRecord{1, {1}, {0x10}};
  MacroTable table;
  // A non-zero fill, so records the conversion skips would keep 0xAA and fail the comparison with
  // an empty record below.
  std::memset(&table, 0xAA, sizeof table);
  ProfileToMacroTable(profile, table);
  const MacroRecord& r = table.record[4];
  EXPECT_EQ(r.stepCount, 2);
  EXPECT_EQ(r.keyCount[0], 2);
  EXPECT_EQ(r.keyCount[1], 1);
  EXPECT_EQ(r.slot[0][0], 0x1D);
  EXPECT_EQ(r.slot[0][1], 0x2E);
  EXPECT_EQ(r.slot[1][0], 0x3B);
  EXPECT_EQ(table.record[13].slot[0][0], 0x10);
  const MacroRecord empty{};
  for (int k = 14; k < kMacroRecords; ++k) {
    EXPECT_EQ(std::memcmp(&table.record[k], &empty, sizeof empty), 0) << k;
  }
}

}  // namespace
