#include "simulator/table_summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(SummariseTable, ListsWhatEachButtonPlaysAsTheDriverPlaysIt) {
  MacroTable t{};
  t.record[4].stepCount = 2;  // Ctrl+C, then an empty step (one tick, nothing typed)
  t.record[4].keyCount[0] = 2;
  t.record[4].slot[0][0] = 0x1D;
  t.record[4].slot[0][1] = 0x2E;
  // A count above ten plays ten steps; a key count above eight plays the slot's eight bytes.
  t.record[9].stepCount = 0x80 | 12;
  for (int j = 0; j < kMaxSteps; ++j) {
    t.record[9].keyCount[j] = 1;
    t.record[9].slot[j][0] = static_cast<std::uint8_t>(0x02 + j);  // 1 to 0
  }
  t.record[9].keyCount[0] = 11;
  t.record[9].slot[0][7] = 0x39;
  t.record[2].stepCount = 1;  // records outside 4 to 11 are carried, never played
  t.record[31].stepCount = 1;
  const std::vector<std::string> expected = {
      "record 4 (button 1): [Ctrl C] []",
      "record 9 (button 6, axis 3): [1 ?00 ?00 ?00 ?00 ?00 ?00 Space] [2] [3] [4] [5] [6] [7] [8] "
      "[9] [0]",
      "never played (not a button's record): 2, 31",
  };
  EXPECT_EQ(SummariseTable(t), expected);
  EXPECT_EQ(SummariseTable(MacroTable{}),
            std::vector<std::string>{"no playable record holds a macro"});
}

}  // namespace
