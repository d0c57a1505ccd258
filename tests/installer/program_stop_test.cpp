#include "installer/program_stop.h"

#include <gtest/gtest.h>

#include <string>

#include "common/names.h"

namespace {

TEST(ProgramStop, WaitsForTheInstallationsOwnProgramsOnly) {
  const std::string dir = "C:\\Program Files\\Zolvan\\Brannoc 2";
  const struct {
    const char* exeName;
    std::string imagePath;
    const char* program;
    bool waited;
  } rows[] = {
      {"kelmar.exe", dir + "\\kelmar.exe", kEditorExe, true},
      {"PINDLE.EXE", "c:\\program files\\zolvan\\brannoc 2\\Pindle.exe", kAgentExe, true},
      {"t63joy.exe", dir + "\\t63joy.exe", kDriverHostExe, true},
      // Another step's program, or another folder's copy, a folder that only begins alike.
      {"t63joy.exe", dir + "\\t63joy.exe", kAgentExe, false},
      {"kelmar.exe", "C:\\Users\\ann\\kelmar.exe", kEditorExe, false},
      {"kelmar.exe", dir + " old\\kelmar.exe", kEditorExe, false},
      {"kelmar.exe", dir + "\\profile\\kelmar.exe", kEditorExe, false},
      {"notepad.exe", dir + "\\kelmar.exe", kEditorExe, false},
      // The path could not be read (another user's process the helper may not ask): waited for.
      {"kelmar.exe", "", kEditorExe, true},
      {"notepad.exe", "", kEditorExe, false},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(RunsProgram(row.exeName, row.imagePath, dir, row.program), row.waited)
        << row.exeName << " " << row.imagePath;
  }
  // The folder as the installer may pass it, with a closing backslash; and one not given at all.
  EXPECT_TRUE(RunsProgram("kelmar.exe", dir + "\\kelmar.exe", dir + "\\", kEditorExe));
  EXPECT_FALSE(RunsProgram("kelmar.exe", "\\kelmar.exe", "", kEditorExe));
  // Folders outside the ANSI code page come as UTF-8 and compare byte for byte.
  const std::string games = "C:\\\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B\\Brannoc";
  EXPECT_TRUE(RunsProgram("pindle.exe", games + "\\pindle.exe", games, kAgentExe));
}

TEST(ProgramStop, OrderAndTimes) {
  // The editor first, with the longest wait (its save question), the host last.
  ASSERT_EQ(kStopSteps, 3);
  EXPECT_STREQ(kStopOrder[0].exeName, kEditorExe);
  EXPECT_STREQ(kStopOrder[0].windowClass, kEditorWindowClass);
  EXPECT_EQ(kStopOrder[0].waitMs, 20000u);
  EXPECT_STREQ(kStopOrder[1].exeName, kAgentExe);
  EXPECT_STREQ(kStopOrder[1].windowClass, kAgentWindowClass);
  EXPECT_EQ(kStopOrder[1].waitMs, 10000u);
  EXPECT_STREQ(kStopOrder[2].exeName, kDriverHostExe);
  EXPECT_STREQ(kStopOrder[2].windowClass, kHostWindowClass);
  EXPECT_EQ(kStopOrder[2].waitMs, 10000u);
}

}  // namespace
