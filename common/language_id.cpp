/*
 * Turns a language index and a base ID into a resource ID, using English's block for a language
 * without resources.
 */
#include "common/language_id.h"

namespace {

constexpr std::uint32_t kLastLanguage = 12;
constexpr std::uint32_t kLanguageWithoutResources = 10;

}  // namespace

std::uint32_t ResourceLanguage(std::uint32_t language) {
  return (language > kLastLanguage || language == kLanguageWithoutResources) ? kEnglish : language;
}

std::uint32_t LanguageResourceId(std::uint32_t language, std::uint32_t base) {
  // Language 12 with base 105 gives 12105; language 10 gives 105.
  return ResourceLanguage(language) * kLanguageIdStep + base;
}

std::uint16_t LanguageResourceId16(std::uint32_t language, std::uint32_t base) {
  return static_cast<std::uint16_t>(LanguageResourceId(language, base) & 0xFFFFu);
}
