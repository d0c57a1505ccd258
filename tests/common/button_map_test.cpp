#include "common/button_map.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

PackedRecord Packed(std::vector<std::uint8_t> steps, std::vector<std::uint8_t> keys) {
  PackedRecord p{};
  for (std::size_t j = 0; j < steps.size(); ++j) p.stepKeys[j] = steps[j];
  for (std::size_t i = 0; i < keys.size(); ++i) p.keys[i] = keys[i];
  return p;
}

std::vector<std::uint8_t> Slot(const MacroRecord& r, int j) {
  return {r.slot[j], r.slot[j] + kSlotBytes};
}

TEST(ConvertPackedRecord, SpreadsStepsIntoSlots) {
  PackedRecord p = Packed({2, 1}, {0x1D, 0x2E, 0x3B});
  p.totalKeys = 3;
  MacroRecord d;
  std::memset(&d, 0xAA, sizeof d);  // the result must not depend on what was there
  ConvertPackedRecord(p, d);
  EXPECT_EQ(d.stepCount, 2);
  EXPECT_EQ(d.keyCount[0], 2);
  EXPECT_EQ(d.keyCount[1], 1);
  for (int j = 2; j < kMaxSteps; ++j) EXPECT_EQ(d.keyCount[j], 0) << j;
  EXPECT_EQ(Slot(d, 0), (std::vector<std::uint8_t>{0x1D, 0x2E, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Slot(d, 1), (std::vector<std::uint8_t>{0x3B, 0, 0, 0, 0, 0, 0, 0}));
  for (int j = 2; j < kMaxSteps; ++j) EXPECT_EQ(Slot(d, j), std::vector<std::uint8_t>(8, 0));
}

TEST(ConvertPackedRecord, ExtendedKeyAndEmptyRecord) {
  MacroRecord d;
  ConvertPackedRecord(Packed({2}, {0xE0, 0x1D}), d);
  EXPECT_EQ(d.stepCount, 1);
  EXPECT_EQ(d.keyCount[0], 2);
  EXPECT_EQ(Slot(d, 0), (std::vector<std::uint8_t>{0xE0, 0x1D, 0, 0, 0, 0, 0, 0}));

  ConvertPackedRecord(PackedRecord{}, d);
  const MacroRecord zero{};
  EXPECT_EQ(std::memcmp(&d, &zero, sizeof d), 0);
}

TEST(ConvertPackedRecord, EmptyStepBeforeALaterOneCountsOnlyNonEmptySteps) {
  MacroRecord d;
  ConvertPackedRecord(Packed({1, 0, 1}, {0x1E, 0x30}), d);
  EXPECT_EQ(d.stepCount, 2);
  EXPECT_EQ(d.slot[0][0], 0x1E);
  EXPECT_EQ(d.slot[2][0], 0x30);
}

// Malformed records: a step longer than its slot is cut to the slot (the next step still starts
// after all of its packed bytes), and steps past the 80 key bytes are cut at the record's end.
TEST(ConvertPackedRecord, MalformedCountsStayInsideBothRecords) {
  std::vector<std::uint8_t> keys(kPackedKeyBytes);
  for (int i = 0; i < kPackedKeyBytes; ++i) keys[i] = static_cast<std::uint8_t>(i + 1);

  MacroRecord d;
  ConvertPackedRecord(Packed({12, 2}, keys), d);
  EXPECT_EQ(d.keyCount[0], 8);
  EXPECT_EQ(Slot(d, 0), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(d.keyCount[1], 2);
  EXPECT_EQ(d.slot[1][0], 13);

  // Ten steps of 9 bytes claim 90 bytes: the ninth starts at byte 72 (8 fit), the tenth has none.
  ConvertPackedRecord(Packed({9, 9, 9, 9, 9, 9, 9, 9, 9, 9}, keys), d);
  EXPECT_EQ(d.keyCount[8], 8);
  EXPECT_EQ(d.slot[8][0], 73);
  EXPECT_EQ(d.keyCount[9], 0);
  EXPECT_EQ(d.stepCount, 9);

  // 255 in the first step swallows the whole record.
  ConvertPackedRecord(Packed({255, 4}, keys), d);
  EXPECT_EQ(d.keyCount[0], 8);
  EXPECT_EQ(d.keyCount[1], 0);
  EXPECT_EQ(d.stepCount, 1);
}

TEST(ConvertPackedMap, RecordRGoesToRecordR) {
  std::uint8_t map[kButtonMapMaxBytes] = {};
  const PackedRecord p = Packed({2}, {0x1D, 0x2E});
  std::memcpy(map + 91 * 4, &p, sizeof p);
  std::memcpy(map + 91 * 31, &p, sizeof p);
  MacroTable table;
  std::memset(&table, 0xFF, sizeof table);
  ConvertPackedMap(map, table);
  for (int r = 0; r < kMacroRecords; ++r) {
    const bool filled = r == 4 || r == 31;
    EXPECT_EQ(table.record[r].stepCount, filled ? 1 : 0) << r;
    EXPECT_EQ(table.record[r].slot[0][1], filled ? 0x2E : 0) << r;
  }
}

}  // namespace
