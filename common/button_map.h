// The published button map: packed records (steps back to back) as the editor writes them,
// and their conversion into the driver's slotted form.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/macro_table.h"

inline constexpr int kPackedKeyBytes = 80;
inline constexpr int kPublishedRecords = 14;  // what the editor writes: records 0 to 13

struct PackedRecord {
  std::uint8_t totalKeys;            // sum of the step counts; informational only
  std::uint8_t stepKeys[kMaxSteps];  // bytes in step j; 0 = empty step
  std::uint8_t keys[kPackedKeyBytes];
};
static_assert(sizeof(PackedRecord) == 91);

inline constexpr std::size_t kButtonMapMaxBytes = sizeof(PackedRecord) * kMacroRecords;  // 2912
inline constexpr std::size_t kButtonMapPublishedBytes =
    sizeof(PackedRecord) * kPublishedRecords;  // 1274
static_assert(kButtonMapMaxBytes == 2912 && kButtonMapPublishedBytes == 1274);

// Spreads a packed record's steps into one slot each. Byte 0 of the result counts the non-empty
// steps. A malformed step (longer than a slot, or running past the packed key bytes) is cut to
// what fits and its count says so: nothing is read or written outside either record.
void ConvertPackedRecord(const PackedRecord& packed, MacroRecord& out);

// Converts a whole button map image (kButtonMapMaxBytes bytes, 32 packed records).
void ConvertPackedMap(const std::uint8_t (&packedMap)[kButtonMapMaxBytes], MacroTable& out);
