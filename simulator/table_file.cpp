#include "simulator/table_file.h"

#include <cstring>

#include "common/button_map.h"

namespace {

bool WholeRecords(std::size_t size) {
  return size > 0 && size <= kButtonMapMaxBytes && size % sizeof(PackedRecord) == 0;
}

}  // namespace

TableResult LoadTable(const std::uint8_t* bytes, std::size_t size, TableFormat format) {
  TableResult result;
  if (format == TableFormat::kGuess) {
    format = size == sizeof(MacroTable) ? TableFormat::kMacroTable : TableFormat::kButtonMap;
  }
  result.format = format;
  const std::string got = " (the file has " + std::to_string(size) + " bytes)";
  if (format == TableFormat::kMacroTable) {
    if (size != sizeof(MacroTable)) {
      result.error = "a macro table is exactly 2912 bytes" + got;
      return result;
    }
    std::memcpy(&result.table, bytes, sizeof result.table);
  } else {
    // A length that is not a whole number of records is not something the editor writes; the
    // agent would take it, but its last record would be cut, so it is refused here.
    if (!WholeRecords(size)) {
      result.error =
          "neither a 2912-byte macro table nor a button map of whole 91-byte records (at most "
          "2912 bytes)" +
          got;
      return result;
    }
    std::uint8_t packedMap[kButtonMapMaxBytes] = {};  // the agent's map starts all zero
    std::memcpy(packedMap, bytes, size);
    ConvertPackedMap(packedMap, result.table);
  }
  result.ok = true;
  return result;
}

MacroTable ExampleTable() {
  std::uint8_t packedMap[kButtonMapMaxBytes] = {};
  PackedRecord ctrlC{};
  ctrlC.totalKeys = 2;
  ctrlC.stepKeys[0] = 2;
  ctrlC.keys[0] = 0x1D;  // left Ctrl
  ctrlC.keys[1] = 0x2E;  // C
  std::memcpy(packedMap + sizeof(PackedRecord) * 4, &ctrlC, sizeof ctrlC);
  MacroTable table;
  ConvertPackedMap(packedMap, table);
  return table;
}
