#include "editor/skin/launch_command.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(BuildHelpCommand, UnquotedPathAfterTwoBlanks) {
  char command[kLaunchBufferBytes];
  ASSERT_EQ(BuildHelpCommand("C:\\Program Files\\Zolvan", kControllerHelpFile, command), 1);
  EXPECT_STREQ(command, "winhlp32.exe  C:\\Program Files\\Zolvan\\morvath.hlp");
}

TEST(BuildHelpCommand, RefusesWhatWouldNotFit) {
  // 14 characters of viewer, 1 separator, 11 of file name: 229 directory characters fill 255.
  const std::string fits(229, 'd');
  const std::string tooLong(230, 'd');
  char command[kLaunchBufferBytes];
  ASSERT_EQ(BuildHelpCommand(fits.c_str(), kAboutControllerHelpFile, command), 1);
  EXPECT_EQ(std::string(command).size(), 255u);
  EXPECT_EQ(BuildHelpCommand(tooLong.c_str(), kAboutControllerHelpFile, command), 0);
  EXPECT_STREQ(command, "");
}

TEST(ChooseWebAddress, OnlyPlainWebAddresses) {
  struct Case {
    const char* configured;
    bool kept;
  };
  const Case cases[] = {
      {"http://example.org/brannoc", true},
      {"HTTPS://example.org/", true},
      {"", false},
      {"calc.exe", false},
      {"file:///C:/Windows/system32/calc.exe", false},
      {"http://a.example/ \"x\"", false},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(ChooseWebAddress(c.configured), c.kept ? c.configured : kDefaultWebAddress)
        << c.configured;
  }
  EXPECT_STREQ(ChooseWebAddress(nullptr), kDefaultWebAddress);
  EXPECT_STREQ(ChooseWebAddress(("http://" + std::string(250, 'a')).c_str()), kDefaultWebAddress);
}

}  // namespace
