#include "agent/editor_launch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fake_agent_platform.h"

namespace {

using ::testing::ElementsAre;

// "path\kelmar.exe" in quotes is 13 characters longer than the path.
const std::string kLongestPath = "C:\\" + std::string(255 - 13 - 3, 'd');

TEST(EditorLaunch, StartsFromPathOnlyWhenTheLineFits) {
  struct Case {
    const char* what;
    std::string path;
    std::string started;  // empty: nothing started
  };
  const std::vector<Case> cases = {
      {"plain", "C:\\Zolvan", "\"C:\\Zolvan\\kelmar.exe\""},
      {"blanks", "C:\\Program Files\\Zolvan", "\"C:\\Program Files\\Zolvan\\kelmar.exe\""},
      {"longest that fits", kLongestPath, "\"" + kLongestPath + "\\kelmar.exe\""},
      {"one too long", kLongestPath + "d", ""},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    FakeAgentPlatform platform;
    platform.SetString("Path", c.path);
    StartEditor(platform);
    std::vector<std::string> expected = {"read Path"};
    if (!c.started.empty()) {
      expected.push_back("start " + c.started);
    }
    EXPECT_EQ(platform.calls, expected) << c.what;
  }
}

// A value the 255-byte read cannot take whole is unreadable, even if its start looks usable.
std::vector<std::uint8_t> LongValueStartingWithAShortPath() {
  std::vector<std::uint8_t> value(300, 'd');
  const char start[] = "C:\\Z";
  std::copy(start, start + sizeof start, value.begin());
  return value;
}

TEST(EditorLaunch, UnusablePathValueStartsNothing) {
  struct Case {
    const char* what;
    bool present;
    StoredSetting value;
  };
  const std::vector<Case> cases = {
      {"missing", false, {}},
      {"binary", true, {kRegBinary, {'C', ':', 0}}},
      {"dword", true, {kRegDword, {1, 0, 0, 0}}},
      {"longer than 255 bytes", true, {kRegString, LongValueStartingWithAShortPath()}},
  };
  for (const Case& c : cases) {
    FakeAgentPlatform platform;
    if (c.present) {
      platform.settings["Path"] = c.value;
    }
    StartEditor(platform);
    EXPECT_THAT(platform.calls, ElementsAre("read Path")) << c.what;
  }
}

TEST(EditorLaunch, PathWithoutTerminatingNulIsTakenAsStored) {
  FakeAgentPlatform platform;
  platform.settings["Path"] = {kRegString, {'D', ':', '\\', 'Z'}};
  StartEditor(platform);
  EXPECT_THAT(platform.calls, ElementsAre("read Path", "start \"D:\\Z\\kelmar.exe\""));
}

}  // namespace
