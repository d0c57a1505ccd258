/*
 * Combines a language index and a base number into one resource number.
 */
#include "editor/skin/language_id.h"

std::uint32_t LocalizedId(std::uint32_t language, std::uint32_t baseId) {
  return language * kLanguageIdStep + baseId;
}

std::uint16_t LocalizedResourceId(std::uint32_t language, std::uint32_t baseId) {
  // Language 66 with base 0 gives 66000, cut to 464.
  return static_cast<std::uint16_t>(LocalizedId(language, baseId) & 0xFFFFu);
}
