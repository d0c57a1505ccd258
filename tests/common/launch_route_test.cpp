/*
 * Covers the choice of how to start a program from an installer or similar caller, and the path
 * helpers for programs beside it. An ordinary user's process starts it directly, an elevated one
 * goes through the shell if there is a shell window, and SYSTEM or session 0 starts nothing. The
 * path helpers work on text alone, so the folders named here need not exist.
 */
#include "common/launch_route.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/program_folder.h"

namespace {

TEST(LaunchRoute, NeverElevatedNeverIntoAnEmptySession) {
  struct Case {
    const char* what;
    LaunchContext context;  // system, session 0, elevated, shell window
    LaunchRoute route;
  };
  using R = LaunchRoute;
  // A missing shell window matters only when elevated, since the direct route does not use the
  // shell. SYSTEM is refused even in a user's session with a shell present.
  const std::vector<Case> cases = {
      {"a user's program", {false, false, false, true}, R::kDirect},
      {"a user's program, shell not up yet", {false, false, false, false}, R::kDirect},
      {"interactive install (elevated)", {false, false, true, true}, R::kThroughShell},
      {"elevated, no shell window", {false, false, true, false}, R::kNone},
      {"silent install as SYSTEM", {true, true, true, false}, R::kNone},
      {"SYSTEM in a user's session", {true, false, true, true}, R::kNone},
      {"session 0, not elevated", {false, true, false, true}, R::kNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseLaunchRoute(c.context), c.route) << c.what;
  }
}

TEST(ProgramFolder, FolderOfOwnFileAndProgramsBesideIt) {
  EXPECT_EQ(FolderOfProgram(std::string_view("C:\\Program Files\\Zolvan\\pindle.exe")),
            "C:\\Program Files\\Zolvan");
  EXPECT_EQ(FolderOfProgram(std::wstring_view(L"C:\\\u0418\u0433\u0440\u044b\\kelmar.exe")),
            L"C:\\\u0418\u0433\u0440\u044b");
  // A bare file name has no folder part and gives an empty string, which ProgramInFolder below
  // also answers with an empty string.
  EXPECT_EQ(FolderOfProgram(std::string_view("pindle.exe")), "");

  EXPECT_EQ(ProgramInFolder("C:\\Zolvan", "kelmar.exe", 255), "C:\\Zolvan\\kelmar.exe");
  EXPECT_EQ(ProgramInFolder("", "kelmar.exe", 255), "");
  // 244 characters, a backslash and the 10 of the file name make exactly 255, the limit passed.
  // One more gives an empty result instead of a cut path.
  const std::string folder(244, 'd');
  EXPECT_EQ(ProgramInFolder(folder, "kelmar.exe", 255).size(), 255u);
  EXPECT_EQ(ProgramInFolder(folder + "d", "kelmar.exe", 255), "");
}

// Only paths inside the folder get the folder's full name put back; a sibling whose name starts
// the same does not.
TEST(ProgramFolder, PartInsideFolder) {
  struct Case {
    const char* path;
    std::size_t expected;
  };
  const std::size_t none = std::string_view::npos;
  const std::string_view folder = "C:\\????\\Brannoc";
  for (const Case& c :
       {Case{"C:\\????\\Brannoc", 15}, Case{"C:\\????\\Brannoc\\profile\\a.vpr", 15},
        Case{"C:\\????\\Brannoc2\\x", none}, Case{"C:\\????", none},
        Case{"D:\\other\\ProfileIndex.dat", none}}) {
    // The result is the folder's length, 15, where the rest of the path begins. The character
    // after it must be a backslash or the end, which rules out the sibling with a 2 appended.
    EXPECT_EQ(PartInsideFolder<char>(c.path, folder), c.expected) << c.path;
  }
  EXPECT_EQ(PartInsideFolder<char>("C:\\x", ""), none);
}

}  // namespace
