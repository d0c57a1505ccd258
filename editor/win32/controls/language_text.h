// The language index and the resources it selects (common/language_id.h).
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "editor/win32/framework/menu.h"

// The registry value "Language", read anew on every call by the shared settings reader; 0 when
// the key or value is missing or is no 4-byte number.
std::uint32_t ReadLanguageIndex();

// Loads string `baseId` of the current language into buffer (size characters with the NUL), or
// English's where the language has none (LoadLanguageText). Returns its length.
int LoadLanguageString(UINT baseId, char* buffer, int size);
// The same as a string (up to 255 characters).
std::string LanguageText(UINT baseId);

// Loads menu `baseId` of the current language (its 16-bit resource name), else English's.
bool LoadLanguageMenu(CMenu& menu, UINT baseId);
