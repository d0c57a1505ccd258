// Names of PC keyboard scan codes (set 1), for showing what a macro types.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Name of one key: `code` is its make or break code (bit 7 is ignored); `extended` says that it
// followed an 0xE0 byte. Keys without a name come out as "?" and their hex code ("?E0:5A" for an
// extended one), so nothing a table holds is hidden.
std::string KeyName(std::uint8_t code, bool extended);

// Names of the keys in a pass of scan-code bytes, separated by blanks. An 0xE0 byte joins the
// byte after it into one extended key; a trailing 0xE0 with nothing after it shows as "?E0".
std::string KeyNames(const std::uint8_t* bytes, std::size_t count);
