// Settings of the editor read from the registry key of the system.
#pragma once

#include <cstddef>

// Reads a string value of the settings key into buffer (always NUL-terminated); empty when the key
// or the value is missing or the value does not fit.
void ReadSettingString(const char* valueName, char* buffer, std::size_t size);

// The web page of the About window: string value "WebPage" of the settings key.
inline constexpr char kValueWebPage[] = "WebPage";
