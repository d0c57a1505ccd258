// The editor's localized resource numbers: language index x 1000 + base number.
#pragma once

#include <cstdint>

inline constexpr std::uint32_t kLanguageIdStep = 1000;

// Computed in 32 bits (wrapping), as string loads take it.
std::uint32_t LocalizedId(std::uint32_t language, std::uint32_t baseId);

// Menus and dialog templates have 16-bit names: the low 16 bits of LocalizedId.
std::uint16_t LocalizedResourceId(std::uint32_t language, std::uint32_t baseId);
