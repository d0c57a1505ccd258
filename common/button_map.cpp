#include "common/button_map.h"

#include <algorithm>
#include <cstring>

void ConvertPackedRecord(const PackedRecord& packed, MacroRecord& out) {
  std::memset(&out, 0, sizeof out);
  int offset = 0;  // start of step j's bytes in packed.keys
  for (int j = 0; j < kMaxSteps; ++j) {
    const int len = packed.stepKeys[j];
    const int available = kPackedKeyBytes - offset;
    // A malformed step (longer than a slot, or running past the record) keeps only what fits;
    // its count says what the slot really holds, so the driver never plays bytes it was not given.
    const int take = std::min({len, kSlotBytes, available});
    out.keyCount[j] = static_cast<std::uint8_t>(take);
    if (take > 0) {
      std::memcpy(out.slot[j], packed.keys + offset, static_cast<std::size_t>(take));
      ++out.stepCount;
    }
    offset += std::min(len, available);
  }
}

void ConvertPackedMap(const std::uint8_t (&packedMap)[kButtonMapMaxBytes], MacroTable& out) {
  for (int r = 0; r < kMacroRecords; ++r) {
    PackedRecord packed;
    std::memcpy(&packed, packedMap + sizeof(PackedRecord) * r, sizeof packed);
    ConvertPackedRecord(packed, out.record[r]);
  }
}
