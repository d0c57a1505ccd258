/*
 * Checks loading a text in a chosen language through a source that stands in for real string
 * resources. LoadLanguageText works out the ID, asks the source, and asks again for the English ID
 * if the first gives nothing. The source records each request, so the tests can check the order of
 * the lookups as well as the text.
 */
#include "common/language_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// A string table; notes every ID asked for.
class TableSource final : public TextSource {
 public:
  explicit TableSource(std::map<std::uint32_t, std::string> strings)
      : strings_(std::move(strings)) {}
  // Returns the length without the terminator, 0 for an unknown ID, and leaves the buffer alone in
  // that case. Capacity must be at least 1: 0 would make the length -1.
  int Load(std::uint32_t id, char* buffer, int capacity) override {
    asked.push_back(id);
    const auto it = strings_.find(id);
    if (it == strings_.end()) {
      return 0;
    }
    const int length = std::min<int>(static_cast<int>(it->second.size()), capacity - 1);
    std::memcpy(buffer, it->second.data(), length);
    buffer[length] = '\0';
    return length;
  }
  std::vector<std::uint32_t> asked;

 private:
  std::map<std::uint32_t, std::string> strings_;
};

TEST(LanguageText, TheLanguagesTextElseEnglish) {
  // English and German have text 41; only English has 43; nothing has 7.
  const std::map<std::uint32_t, std::string> table = {
      {41, "Cann't create"}, {43, "None "}, {2041, "Kann nicht anlegen"}};
  struct Case {
    const char* what;
    std::uint32_t language;
    std::uint32_t base;
    const char* text;
    // The IDs in the order they must be requested. A text missing from German asks 2043, then 43,
    // while one missing in English asks once.
    std::vector<std::uint32_t> asked;
  };
  const Case cases[] = {
      {"English", 0, 41, "Cann't create", {41}},
      {"German", 2, 41, "Kann nicht anlegen", {2041}},
      {"missing from German", 2, 43, "None ", {2043, 43}},
      {"language 10 has no resources", 10, 41, "Cann't create", {41}},
      {"language 13 has no resources", 13, 43, "None ", {43}},
      {"a huge index", 0xFFFFFFFFu, 41, "Cann't create", {41}},
      {"missing everywhere", 2, 7, "", {2007, 7}},
      {"missing in English", 0, 7, "", {7}},
  };
  for (const Case& c : cases) {
    TableSource source(table);
    char buffer[256];
    // Filling with 'x' exposes a missing terminator, above all when no text is found and the
    // buffer must become empty.
    std::memset(buffer, 'x', sizeof buffer);
    const int length = LoadLanguageText(source, c.language, c.base, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, c.text) << c.what;
    EXPECT_EQ(length, static_cast<int>(std::strlen(c.text))) << c.what;
    EXPECT_EQ(source.asked, c.asked) << c.what;
  }
}

TEST(LanguageText, StaysInsideTheBuffer) {
  TableSource source({{41, std::string(300, 'a')}});
  // One byte more than the capacity passed below; the '#' in it reveals a write past the end.
  char buffer[16 + 1];
  buffer[16] = '#';
  // 300 characters are cut to 15, leaving the sixteenth byte for the terminator.
  EXPECT_EQ(LoadLanguageText(source, 0, 41, buffer, 16), 15);
  EXPECT_EQ(std::string(buffer), std::string(15, 'a'));
  EXPECT_EQ(buffer[16], '#');
  EXPECT_EQ(LoadLanguageText(source, 0, 41, nullptr, 16), 0);
  EXPECT_EQ(LoadLanguageText(source, 0, 41, buffer, 0), 0);
  EXPECT_EQ(buffer[16], '#');
}

}  // namespace
