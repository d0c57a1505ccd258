// What the editor's small dialogs load in the current language: their template and their texts.
#pragma once

#include <windows.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "editor/win32/controls/language_text.h"

// The dialog template `baseId` of the current language (its 16-bit resource name) where the
// program has one, else English's.
UINT LanguageDialogId(UINT baseId);

// Puts `values` in place of "%1", "%2", ... of a language's text (editor/store/filled_text.h).
std::string Filled(std::string text, std::initializer_list<std::uint32_t> values);
