// The one reader of the settings key, used by the agent and the editor alike, with one rule:
// "Language" counts only as a 4-byte REG_DWORD (anything else reads as 0); "Path" counts as a
// REG_SZ or REG_EXPAND_SZ (expanded) of at most 255 characters (anything else reads as empty).
#pragma once

#include <cstdint>

inline constexpr int kSettingsPathChars = 255;

struct Settings {
  std::uint32_t language = 0;
  bool pathFound = false;
  char path[kSettingsPathChars + 1] = {};  // NUL-terminated
};

// Opens the key for reading, reads both values and closes it again.
Settings ReadSettings();
