// Turns a file's bytes into the driver's macro table: either the table itself (2912 bytes) or a
// published button map (whole 91-byte packed records, at most 32), converted as the agent does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/macro_table.h"

enum class TableFormat {
  kGuess,       // by length: 2912 bytes is a table, a shorter whole number of records a map
  kMacroTable,  // the driver's table, exactly 2912 bytes
  kButtonMap,   // packed records, 91 to 2912 bytes in steps of 91
};

struct TableResult {
  bool ok = false;
  TableFormat format = TableFormat::kGuess;  // what the bytes were taken as
  MacroTable table{};
  std::string error;
};

TableResult LoadTable(const std::uint8_t* bytes, std::size_t size, TableFormat format);

// The built-in example: Ctrl+C (1D 2E) as one step of packed record 4, the record of button 1,
// converted as the agent converts a published map.
MacroTable ExampleTable();
