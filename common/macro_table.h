// The driver's macro table: 32 records of up to ten chords, one 8-byte slot per chord.
#pragma once

#include <cstdint>

inline constexpr int kMaxSteps = 10;      // chords per record
inline constexpr int kSlotBytes = 8;      // key bytes per chord
inline constexpr int kMacroRecords = 32;  // records in a table
inline constexpr std::uint8_t kExtendedPrefix = 0xE0;

struct MacroRecord {
  std::uint8_t stepCount;            // bits 0-6: steps to play; bit 7 ignored
  std::uint8_t keyCount[kMaxSteps];  // bytes in step j; 0 = empty step, above 8 plays as 8
  std::uint8_t slot[kMaxSteps][kSlotBytes];
};
static_assert(sizeof(MacroRecord) == 91);

struct MacroTable {
  MacroRecord record[kMacroRecords];
};
static_assert(sizeof(MacroTable) == 2912);
