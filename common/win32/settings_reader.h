// The one reader of the machine's settings the agent and the editor share, with one rule:
// "Language" counts only as a 4-byte REG_DWORD (anything else reads as 0). The programs find
// their installation from their own file (common/program_folder.h), not from "Path".
#pragma once

#include <cstdint>

struct Settings {
  std::uint32_t language = 0;
};

// Opens the key for reading, reads the value and closes it again.
Settings ReadSettings();
