#include "installer/program_stop.h"

#include <gtest/gtest.h>

#include <string>

#include "common/names.h"
#include "installer/path_case.h"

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

// The paths as the helper reads them: the folder and each program opened, and their final paths
// asked of the open handles (GetFinalPathNameByHandleW), or the path as the process list gave it
// when the file would not open.
TEST(ProgramStop, FinalPathsCompareAsTheFileSystemDoes) {
  const struct {
    const char* what;
    std::string installDir;
    std::string imagePath;
    bool waited;
  } rows[] = {
      // Started by its 8.3 name: the final path is the long one.
      {"8.3 name resolved", "\\\\?\\C:\\Program Files\\Zolvan\\Brannoc 2",
       "\\\\?\\C:\\Program Files\\Zolvan\\Brannoc 2\\t63joy.exe", true},
      {"final path beside the folder as given", "C:\\Program Files\\Zolvan\\Brannoc 2",
       "\\\\?\\C:\\PROGRAM FILES\\ZOLVAN\\BRANNOC 2\\T63JOY.EXE", true},
      // The folder the installer names is a junction; the process runs from its target.
      {"junction's target", "\\\\?\\D:\\Games\\Brannoc", "\\\\?\\d:\\games\\brannoc\\t63joy.exe",
       true},
      {"a share", "\\\\?\\UNC\\server\\apps\\Brannoc", "\\\\server\\APPS\\Brannoc\\t63joy.exe",
       true},
      // Letters of other scripts in another case: Cyrillic, Greek, Latin with marks.
      {"Cyrillic", "\\\\?\\C:\\\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B",         // Игры
       "\\\\?\\C:\\\xD0\xB8\xD0\x93\xD0\xA0\xD0\xAB\\t63joy.exe", true},  // иГРЫ
      {"Greek",
       "\\\\?\\C:\\\xCE\xA0\xCE\xB1\xCE\xB9\xCF\x87\xCE\xBD\xCE\xAF\xCE\xB4\xCE\xB9\xCE\xB1",
       "\\\\?\\C:\\\xCF\x80\xCE\x91\xCE\x99\xCE\xA7\xCE\x9D\xCE\x8A\xCE\x94\xCE\x99\xCE\x91\\"
       "t63joy.exe",
       true},  // Παιχνίδια, πΑΙΧΝΊΔΙΑ
      {"Latin with marks", "\\\\?\\C:\\Spi\xC3\xA9le\\\xC5\x93uvre",  // Spiéle\œuvre
       "\\\\?\\C:\\SPI\xC3\x89LE\\\xC5\x92UVRE\\t63joy.exe", true},   // SPIÉLE\ŒUVRE
      // Not the same: another letter, the sharp s against its two-letter upper case, a folder
      // that only begins alike, another drive, a junction's own path against its target.
      {"another letter", "\\\\?\\C:\\\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B",
       "\\\\?\\C:\\\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0\\t63joy.exe", false},
      {"sharp s",
       "\\\\?\\C:\\Stra\xC3\x9F"
       "e",
       "\\\\?\\C:\\STRASSE\\t63joy.exe", false},
      {"folder that begins alike", "\\\\?\\C:\\Brannoc", "\\\\?\\C:\\Brannoc 2\\t63joy.exe", false},
      {"another drive", "\\\\?\\C:\\Brannoc", "\\\\?\\D:\\Brannoc\\t63joy.exe", false},
      {"junction against its target", "\\\\?\\C:\\Games\\Brannoc",
       "\\\\?\\D:\\Games\\Brannoc\\t63joy.exe", false},
      // Bytes that are not UTF-8 name nothing.
      {"broken UTF-8", "\\\\?\\C:\\\xC3", "\\\\?\\C:\\\xC3\\t63joy.exe", false},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(RunsProgram("t63joy.exe", row.imagePath, row.installDir, kDriverHostExe), row.waited)
        << row.what;
  }
}

TEST(ProgramStop, UpperCaseTable) {
  const struct {
    std::uint32_t letter;
    std::uint32_t upper;
  } rows[] = {
      {'a', 'A'},     {'z', 'Z'},       {'A', 'A'},         {'1', '1'},     {0xE9, 0xC9},
      {0xFF, 0x178},  {0x101, 0x100},   {0x100, 0x100},     {0x17E, 0x17D}, {0x3B1, 0x391},
      {0x3C2, 0x3A3}, {0x430, 0x410},   {0x451, 0x401},     {0x561, 0x531}, {0xFF41, 0xFF21},
      {0xDF, 0xDF},   {0x4E00, 0x4E00}, {0x1F600, 0x1F600},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(UpperCaseLetter(row.letter), row.upper) << std::hex << row.letter;
  }
  EXPECT_FALSE(SamePath("", ""));
  EXPECT_TRUE(SamePath("C:/Games/", "\\\\?\\c:\\games"));
}

TEST(ProgramStop, StagesEndEveryProgram) {
  // With the signal: closed as the program's own close, then asked, forced, ended.
  const StopStep& host = kStopOrder[2];
  const struct {
    bool signalSet;
    StopStage stages[4];
    std::uint32_t waits[4];
  } rows[] = {
      {true,
       {StopStage::kClose, StopStage::kAsk, StopStage::kForce, StopStage::kTerminate},
       {host.waitMs, kAskWaitMs, kForceWaitMs, kForceWaitMs}},
      // Without it (a user made the name first): asked at once, and given the step's time.
      {false,
       {StopStage::kAsk, StopStage::kForce, StopStage::kTerminate, StopStage::kGiveUp},
       {host.waitMs, kForceWaitMs, kForceWaitMs, 0}},
  };
  for (const auto& row : rows) {
    StopStage stage = FirstStopStage(row.signalSet);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(stage, row.stages[i]) << row.signalSet << " " << i;
      EXPECT_EQ(StopStageWaitMs(stage, host, row.signalSet), row.waits[i]) << i;
      stage = NextStopStage(stage);
    }
  }
  EXPECT_EQ(NextStopStage(StopStage::kTerminate), StopStage::kGiveUp);
  EXPECT_EQ(NextStopStage(StopStage::kGiveUp), StopStage::kGiveUp);
}

TEST(ProgramStop, HeldInputIsReleasedForTheHostsOfTheHelpersOwnSessionOnly) {
  const struct {
    const char* program;
    std::uint32_t processSession;
    bool replays;
  } rows[] = {
      {kDriverHostExe, 1, true},  {"T63JOY.EXE", 1, true},
      {kDriverHostExe, 2, false},  // its input is not the helper's to send into
      {kDriverHostExe, 0, false}, {kAgentExe, 1, false},
      {kEditorExe, 1, false},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(ReplaysHeldInput(row.program, row.processSession, 1), row.replays)
        << row.program << " in session " << row.processSession;
  }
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
