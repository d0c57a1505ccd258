// What the editor's small dialogs load in the current language: their template and their texts.
#pragma once

#include <windows.h>

#include <cstdint>
#include <initializer_list>
#include <string>

// The dialog template `baseId` of the current language (its 16-bit resource name) where the
// program has one, else English's.
UINT LanguageDialogId(UINT baseId);

// String `baseId` of the current language, else English's (up to 255 characters).
std::string LanguageText(UINT baseId);

// Puts `values` in place of "%1", "%2", ... of a language's text.
std::string Filled(std::string text, std::initializer_list<std::uint32_t> values);
