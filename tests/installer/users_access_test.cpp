#include "installer/users_access.h"

#include <gtest/gtest.h>

namespace {

struct Row {
  SavedPlace place;
  const char* descriptor;
};

// The exact strings the installer hands the system: a typo here would be set as is, or refused.
const Row kRows[] = {
    {SavedPlace::kSettingsKey, "D:P(A;CI;KA;;;SY)(A;CI;KA;;;BA)(A;;0x20019;;;BU)"},
    {SavedPlace::kProfileFolder,
     "D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;;0x1200af;;;BU)(A;OICIIO;0x1301bf;;;BU)"},
    {SavedPlace::kGameIndex, "D:P(A;;FA;;;SY)(A;;FA;;;BA)(A;;0x12019f;;;BU)"},
};

TEST(UsersAccess, DescriptorStrings) {
  for (const Row& row : kRows) {
    EXPECT_EQ(AccessDescriptor(row.place), row.descriptor);
  }
}

bool Has(std::uint32_t mask, std::uint32_t bits) {
  return (mask & bits) == bits;
}

// What the editor does as a standard user must be allowed; handing over the place is not, nor
// changing what the programs of other users read.
TEST(UsersAccess, EditorNeedsAreGrantedAndNoMore) {
  using namespace rights;
  // The machine's settings: read, never set (a user's "Path" would redirect others' programs).
  const UsersAccess key = UsersAccessOf(SavedPlace::kSettingsKey);
  EXPECT_TRUE(Has(key.onPlace, kKeyQueryValue));
  EXPECT_EQ(key.onPlace & ~kKeyRead, 0u);
  EXPECT_EQ(key.onContents, 0u);
  const UsersAccess folder = UsersAccessOf(SavedPlace::kProfileFolder);
  EXPECT_TRUE(Has(folder.onPlace, kFileWriteData | kFileAppendData));  // Add Game, new players
  EXPECT_TRUE(Has(folder.onContents, kFileGenericWrite | kDelete));  // save, replace the temporary
  const UsersAccess index = UsersAccessOf(SavedPlace::kGameIndex);
  EXPECT_TRUE(Has(index.onPlace, kFileGenericRead | kFileGenericWrite));

  for (const Row& row : kRows) {
    const UsersAccess users = UsersAccessOf(row.place);
    for (const std::uint32_t mask : {users.onPlace, users.onContents}) {
      EXPECT_EQ(mask & (kWriteDac | kWriteOwner), 0u) << row.descriptor;
    }
    // The places themselves stay: neither they nor a folder's contents as a whole go.
    EXPECT_EQ(users.onPlace & (kDelete | kFileDeleteChild), 0u) << row.descriptor;
  }
}

}  // namespace
