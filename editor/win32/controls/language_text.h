// The language index and the resources it selects: ID = language x 1000 + base ID.
#pragma once

#include <windows.h>

#include <cstdint>

#include "editor/win32/framework/menu.h"

// The registry value "Language", read anew on every call by the shared settings reader; 0 when
// the key or value is missing or is no 4-byte number.
std::uint32_t ReadLanguageIndex();

// Loads string `baseId` of the current language into buffer (size characters with the NUL).
// Returns its length. A language without that string falls back to index 0, so that an index
// without tables (10, or 13 and above) still shows English rather than empty texts.
int LoadLanguageString(UINT baseId, char* buffer, int size);

// Loads menu `baseId` of the current language (its 16-bit resource name), else that of index 0.
bool LoadLanguageMenu(CMenu& menu, UINT baseId);
