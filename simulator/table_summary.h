// A one-line description per playable record of a macro table, as the driver will play it:
//   "record 4 (button 1): [Ctrl C]"
#pragma once

#include <string>
#include <vector>

#include "common/macro_table.h"

// Lines for the records 4 to 11 that hold steps, then one line naming any other records that hold
// steps (they are carried but never played).
std::vector<std::string> SummariseTable(const MacroTable& table);
