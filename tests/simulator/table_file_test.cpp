/*
 * Checks how LoadTable tells a ready macro table from a packed button map, converts the latter and
 * refuses other lengths. PutCtrlC plants a known step in a zeroed map, then IsCtrlC and IsEmpty
 * judge the converted records, so a record landing in the wrong place fails as surely as a lost
 * one. ExampleTable is held to the same two checks.
 */
#include "simulator/table_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/button_map.h"

namespace {

// Packed record r holding one step "1D 2E" (Ctrl+C).
void PutCtrlC(std::vector<std::uint8_t>& map, int r) {
  // Records lie back to back, so the offset is r whole records; the map must already be long
  // enough, since nothing here grows it.
  std::uint8_t* p = map.data() + sizeof(PackedRecord) * r;
  p[0] = 2;
  p[1] = 2;
  p[11] = 0x1D;
  p[12] = 0x2E;
}

bool IsCtrlC(const MacroRecord& d) {
  return d.stepCount == 1 && d.keyCount[0] == 2 && d.slot[0][0] == 0x1D && d.slot[0][1] == 0x2E;
}

// Compares every byte, so a stray key left behind a zero step count also fails.
bool IsEmpty(const MacroRecord& d) {
  const MacroRecord zero{};
  return std::memcmp(&d, &zero, sizeof d) == 0;
}

TEST(LoadTable, TakesA2912ByteFileAsTheDriversTableUnchanged) {
  std::vector<std::uint8_t> bytes(sizeof(MacroTable));
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Steps of 7 modulo 256 run through all 256 byte values before repeating, so a shifted or
    // cleared stretch shows up in the memcmp.
    bytes[i] = static_cast<std::uint8_t>(i * 7);
  }
  const TableResult r = LoadTable(bytes.data(), bytes.size(), TableFormat::kGuess);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.format, TableFormat::kMacroTable);
  EXPECT_EQ(std::memcmp(&r.table, bytes.data(), bytes.size()), 0);
}

TEST(LoadTable, ConvertsAButtonMapOfWholeRecordsAsTheAgentDoes) {
  std::vector<std::uint8_t> map(kButtonMapPublishedBytes);  // what the editor publishes
  PutCtrlC(map, 4);
  PutCtrlC(map, 13);
  const TableResult r = LoadTable(map.data(), map.size(), TableFormat::kGuess);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.format, TableFormat::kButtonMap);
  for (int rec = 0; rec < kMacroRecords; ++rec) {
    EXPECT_EQ(rec == 4 || rec == 13 ? IsCtrlC(r.table.record[rec]) : IsEmpty(r.table.record[rec]),
              true)
        << rec;
  }
}

TEST(LoadTable, AFull2912ByteMapIsConvertedWhenAskedFor) {
  // This length fits both formats, and guessing settles on the macro table, so the map has to be
  // named explicitly. Record 31 is the last that fits.
  std::vector<std::uint8_t> map(kButtonMapMaxBytes);
  PutCtrlC(map, 31);
  const TableResult r = LoadTable(map.data(), map.size(), TableFormat::kButtonMap);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(IsCtrlC(r.table.record[31]));
}

struct BadLength {
  std::size_t size;
  TableFormat format;
  const char* error;
};

TEST(LoadTable, RefusesLengthsThatAreNeitherATableNorWholeRecords) {
  // With 91-byte records, 90 and 92 miss one record by a byte, and 1275 is 14 * 91 + 1. The last
  // case is 14 whole records, refused because a macro table was asked for.
  const BadLength cases[] = {
      {0, TableFormat::kGuess, "neither a 2912-byte macro table nor a button map"},
      {90, TableFormat::kGuess, "neither"},
      {92, TableFormat::kGuess, "neither"},
      {1275, TableFormat::kGuess, "neither"},
      {2911, TableFormat::kGuess, "neither"},
      {2913, TableFormat::kGuess, "neither"},
      {3003, TableFormat::kButtonMap, "neither"},  // 33 records: more than the agent reads
      {1274, TableFormat::kMacroTable, "a macro table is exactly 2912 bytes"},
  };
  // Longer than the largest size tried, 3003, so each claimed length stays inside the buffer.
  std::vector<std::uint8_t> bytes(4000);
  for (const BadLength& c : cases) {
    const TableResult r = LoadTable(bytes.data(), c.size, c.format);
    EXPECT_FALSE(r.ok) << c.size;
    EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("(the file has " + std::to_string(c.size) + " bytes)"),
              std::string::npos)
        << r.error;
  }
}

TEST(ExampleTable, HoldsCtrlCOnButtonOnesRecordOnly) {
  const MacroTable t = ExampleTable();
  for (int rec = 0; rec < kMacroRecords; ++rec) {
    EXPECT_EQ(rec == 4 ? IsCtrlC(t.record[rec]) : IsEmpty(t.record[rec]), true) << rec;
  }
}

}  // namespace
