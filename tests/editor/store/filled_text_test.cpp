#include "editor/store/filled_text.h"

#include <gtest/gtest.h>

TEST(FilledText, FillsEveryPlaceOnceAndLeavesTheRest) {
  struct Case {
    const char* pattern;
    const char* expected;
  };
  const Case cases[] = {
      {"Hold %1, then %1 again", "Hold 2, then 2 again"},  // every place of a value
      {"%3 ticks of %2 ms: %1", "100 ticks of 1 ms: 2"},
      {"%1 and %4", "2 and %4"},      // no fourth value: the place stays
      {"100% of %2%", "100% of 1%"},  // a lone "%" stays
      {"ends in %", "ends in %"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FilledText(c.pattern, {"2", "1", "100"}), c.expected) << c.pattern;
  }
  // A value is not filled again.
  EXPECT_EQ(FilledText("%1 / %2", {"%2", "B"}), "%2 / B");
}
