/*
 * Wraps a module's string table in a source that lives for one call, leaving the choice of text to
 * LoadLanguageText.
 */
#include "common/win32/resource_text.h"

int ResourceTextSource::Load(std::uint32_t id, char* buffer, int capacity) {
  return LoadStringA(module_, id, buffer, capacity);
}

int LoadResourceText(HINSTANCE module, std::uint32_t language, std::uint32_t base, char* buffer,
                     int capacity) {
  ResourceTextSource source(module);
  return LoadLanguageText(source, language, base, buffer, capacity);
}
