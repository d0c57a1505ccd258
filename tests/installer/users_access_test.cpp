#include "installer/users_access.h"

#include <gtest/gtest.h>

namespace {

// The exact strings the installer hands the system: a typo here would be set as is, or refused.
TEST(UsersAccess, DescriptorStrings) {
  EXPECT_EQ(AccessDescriptor(GuardedPlace::kSettingsKey),
            "D:P(A;CI;KA;;;SY)(A;CI;KA;;;BA)(A;;0x20019;;;BU)");
  EXPECT_EQ(AccessDescriptor(GuardedPlace::kInstallFolder),
            "O:BAD:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;BU)");
  // Inside: the folder's entries as inherited ones, not protected, so that the folder's list
  // reaches an earlier version's profile\ and ProfileIndex.dat again.
  EXPECT_EQ(InsideInstallDescriptor(true),
            "O:BAD:AI(A;OICIID;FA;;;SY)(A;OICIID;FA;;;BA)(A;OICIID;0x1200a9;;;BU)");
  EXPECT_EQ(InsideInstallDescriptor(false),
            "O:BAD:AI(A;ID;FA;;;SY)(A;ID;FA;;;BA)(A;ID;0x1200a9;;;BU)");
}

// Users read the settings and read and run the installation; nothing they could change there
// would reach another user.
TEST(UsersAccess, UsersMayOnlyReadAndRun) {
  using namespace rights;
  const UsersAccess key = UsersAccessOf(GuardedPlace::kSettingsKey);
  EXPECT_EQ(key.onPlace & kKeyQueryValue, kKeyQueryValue);
  EXPECT_EQ(key.onPlace & ~kKeyRead, 0u);
  EXPECT_EQ(key.onPlace & kKeySetValue, 0u);
  EXPECT_EQ(key.onContents, 0u);

  const UsersAccess folder = UsersAccessOf(GuardedPlace::kInstallFolder);
  constexpr std::uint32_t kReadAndRun = kFileGenericRead | kFileGenericExecute;
  constexpr std::uint32_t kAnyChange = kFileWriteData | kFileAppendData | kFileWriteEa |
                                       kFileWriteAttributes | kFileDeleteChild | kDelete |
                                       kWriteDac | kWriteOwner;
  for (const std::uint32_t mask : {folder.onPlace, folder.onContents}) {
    EXPECT_EQ(mask, kReadAndRun);
    EXPECT_EQ(mask & kAnyChange, 0u);
  }
}

}  // namespace
