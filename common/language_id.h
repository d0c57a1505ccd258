// The language rule shared by the editor and the agent: every localized resource exists once per
// language index, at ID index x 1000 + base ID.
#pragma once

#include <cstdint>

inline constexpr std::uint32_t kLanguageIdStep = 1000;
inline constexpr std::uint32_t kEnglish = 0;

// The language whose resources a load uses: languages we ship no resources for (10, and 13 and
// above) use English's, so that such a setting still shows texts, a menu and dialogs.
std::uint32_t ResourceLanguage(std::uint32_t language);

// The resource ID of `base` in `language` (after ResourceLanguage), computed in 32 bits.
std::uint32_t LanguageResourceId(std::uint32_t language, std::uint32_t base);

// Menus and dialog templates have 16-bit names: the low 16 bits of LanguageResourceId.
std::uint16_t LanguageResourceId16(std::uint32_t language, std::uint32_t base);
