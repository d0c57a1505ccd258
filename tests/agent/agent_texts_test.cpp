/*
 * Checks the agent's text helpers on a fake platform: which language's text is loaded, how the
 * stored language is read, and how tips and program names are cut to length. Each test walks a
 * list of cases and prints the case on failure, so the failing row can be told from the others.
 */
#include "agent/agent_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "fake_agent_platform.h"

namespace {

TEST(AgentTexts, LanguagesWithoutTextsUseEnglish) {
  FakeAgentPlatform platform;
  // The ids follow language * 1000 + 1: language 2 finds 2001 and language 11 finds 11001. The
  // other languages in the list have no text here and must fall back to id 1.
  platform.texts = {{1, "Game Device Profile"}, {2001, "Spielgeräte-Profil"}, {11001, "Tip 11"}};
  struct Case {
    std::uint32_t language;
    const char* tip;
  };
  for (const Case& c :
       {Case{0, "Game Device Profile"}, Case{2, "Spielgeräte-Profil"},
        Case{9, "Game Device Profile"}, Case{10, "Game Device Profile"}, Case{11, "Tip 11"},
        Case{13, "Game Device Profile"}, Case{0xFFFFFFFFu, "Game Device Profile"}}) {
    char text[kTextBufferChars];
    LoadAgentText(platform, c.language, kTextTrayTip, text);
    EXPECT_STREQ(text, c.tip) << c.language;
  }
}

TEST(AgentTexts, ReadLanguage) {
  struct Case {
    const char* what;
    bool present;
    std::uint32_t type;
    std::vector<std::uint8_t> bytes;
    std::uint32_t language;
  };
  // Only a dword counts as a language. The string "2" and the single byte 2 must both read as 0,
  // like a missing value.
  for (const Case& c :
       {Case{"missing", false, 0, {}, 0}, Case{"dword 2", true, kRegDword, {2, 0, 0, 0}, 2},
        Case{"dword 11", true, kRegDword, {11, 0, 0, 0}, 11},
        Case{"string", true, kRegString, {'2', 0}, 0},
        Case{"short binary", true, kRegBinary, {2}, 0}}) {
    // A new platform for each case, so that the first recorded call belongs to this case.
    FakeAgentPlatform platform;
    if (c.present) {
      platform.settings["Language"] = {c.type, c.bytes};
    }
    EXPECT_EQ(ReadLanguage(platform), c.language) << c.what;
    EXPECT_EQ(platform.calls.at(0), "read Language") << c.what;
  }
}

TEST(AgentTexts, TrayTipKeepsAtMost63Characters) {
  // 62, 63 and 64 lie on both sides of the limit.
  for (std::size_t length : {0u, 1u, 62u, 63u, 64u, 255u}) {
    const std::string text(length, 'a');
    char tip[kTrayTipMaxChars + 1];
    MakeTrayTip(text.c_str(), tip);
    EXPECT_EQ(std::string(tip), text.substr(0, 63)) << length;
  }
}

}  // namespace

namespace {

TEST(AgentTexts, ProgramNameFillsTheTextAndIsCutFirst) {
  struct Case {
    const char* what;
    const char* text;
    const char* program;
    std::size_t max;
    const char* shown;
  };
  // The text around the name has priority. In "name cut to fit", ": cannot type" takes 13 of the
  // 20 characters, which leaves 7 for the name: "averyve". In "text alone too long" nothing is
  // left for the name, and the text itself is cut to 5.
  const Case cases[] = {
      {"fits", "%s runs as administrator", "quake.exe", 63, "quake.exe runs as administrator"},
      {"name inside", "Als Admin: %s!", "a.exe", 63, "Als Admin: a.exe!"},
      {"name cut to fit", "%s: cannot type", "averyveryverylongname.exe", 20,
       "averyve: cannot type"},
      {"text alone too long", "%s 0123456789", "x.exe", 5, " 0123"},
      {"only the first %s is the name", "%s and %s", "a", 63, "a and %s"},
      {"other percent signs are text", "100% %d %s", "a", 63, "100% %d a"},
      {"no %s: the text, cut", "no name here", "a.exe", 7, "no name"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WithProgramName(c.text, c.program, c.max), c.shown) << c.what;
  }
}

}  // namespace
