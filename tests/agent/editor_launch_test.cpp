#include "agent/editor_launch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_agent_platform.h"

namespace {

// "\kelmar.exe" is 11 characters.
const std::string kLongestFolder = "C:\\" + std::string(255 - 11 - 3, 'd');

// Whatever "Path" holds (a user may once have set it, or an older installation left it), the
// editor is started from the agent's own folder and nowhere else; the value is not even read.
TEST(EditorLaunch, StartsOnlyFromTheAgentsOwnFolderWhateverPathSays) {
  struct Case {
    const char* what;
    const char* pathValue;  // nullptr: no value
    std::string ownFolder;  // empty: cannot be told
    std::string started;    // empty: nothing started
  };
  const std::vector<Case> cases = {
      {"no Path", nullptr, "C:\\Zolvan", "C:\\Zolvan\\kelmar.exe"},
      {"Path elsewhere", "C:\\Users\\Eve\\evil", "C:\\Zolvan", "C:\\Zolvan\\kelmar.exe"},
      {"Path with a command", "C:\\x\" & calc \"", "C:\\Zolvan", "C:\\Zolvan\\kelmar.exe"},
      {"Path the same", "C:\\Zolvan", "C:\\Zolvan", "C:\\Zolvan\\kelmar.exe"},
      {"blanks", "C:\\Users\\Eve", "C:\\Program Files\\Zolvan",
       "C:\\Program Files\\Zolvan\\kelmar.exe"},
      {"own folder unknown", "C:\\Users\\Eve", "", ""},
      {"longest that fits", nullptr, kLongestFolder, kLongestFolder + "\\kelmar.exe"},
      {"one too long", nullptr, kLongestFolder + "d", ""},
  };
  for (const Case& c : cases) {
    FakeAgentPlatform platform;
    if (c.pathValue != nullptr) {
      platform.SetString("Path", c.pathValue);
    }
    platform.ownFolder = c.ownFolder;
    StartEditor(platform);
    std::vector<std::string> expected = {"own folder"};
    if (!c.started.empty()) {
      expected.push_back("start " + c.started);
    }
    EXPECT_EQ(platform.calls, expected) << c.what;
  }
}

// A folder longer than the agent takes is not cut into another folder's name.
TEST(EditorLaunch, FolderThatDoesNotFitIsUnknown) {
  FakeAgentPlatform platform;
  platform.ownFolder = "C:\\" + std::string(300, 'e');
  char folder[kInstallFolderChars + 1];
  EXPECT_FALSE(InstallFolder(platform, folder));
  EXPECT_EQ(folder[0], '\0');
}

}  // namespace
