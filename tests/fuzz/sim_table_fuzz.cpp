// The simulator's table-file reader on any bytes, in each of its formats. Checked: a file is taken
// exactly when its length fits the format, a macro table is taken byte for byte, and a button map
// is converted as the agent converts it, from a map that starts all zero.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/button_map.h"
#include "simulator/table_file.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const bool wholeRecords =
      size > 0 && size <= kButtonMapMaxBytes && size % sizeof(PackedRecord) == 0;
  for (TableFormat format :
       {TableFormat::kGuess, TableFormat::kMacroTable, TableFormat::kButtonMap}) {
    const TableResult result = LoadTable(data, size, format);
    const bool asTable = format == TableFormat::kMacroTable ||
                         (format == TableFormat::kGuess && size == sizeof(MacroTable));
    FUZZ_CHECK(result.ok == (asTable ? size == sizeof(MacroTable) : wholeRecords));
    FUZZ_CHECK(result.ok == result.error.empty());
    if (!result.ok) {
      continue;
    }
    if (asTable) {
      FUZZ_CHECK(std::memcmp(&result.table, data, sizeof(MacroTable)) == 0);
    } else {
      std::uint8_t packedMap[kButtonMapMaxBytes] = {};
      std::memcpy(packedMap, data, size);
      MacroTable expected;
      ConvertPackedMap(packedMap, expected);
      FUZZ_CHECK(std::memcmp(&result.table, &expected, sizeof expected) == 0);
      for (const MacroRecord& r : result.table.record) {
        for (std::uint8_t count : r.keyCount) {
          FUZZ_CHECK(count <= kSlotBytes);
        }
      }
    }
  }
  return 0;
}
