// Private-profile (INI) text as the system's reader and writer treat it, for the fakes that keep
// files in memory: sections and keys found without regard to case, blanks around names and values
// dropped, lines ending in CR LF.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

struct IniSection {
  std::string name;
  std::vector<std::pair<std::string, std::string>> keys;
};

std::vector<IniSection> ParseIni(const std::string& text);
std::string RenderIni(const std::vector<IniSection>& sections);
bool SameTextIgnoringCase(const std::string& a, const std::string& b);

// The value of `key` in `section`; false when either is missing.
bool IniLookup(const std::string& text, const char* section, const char* key, std::string& value);
// What the system's string reader gives: at most size - 1 characters and a NUL; the length copied.
std::size_t CopyIniString(const std::string& value, char* buffer, std::size_t size);
// What the system's number reader gives: the leading decimal number, or the fallback when missing.
int IniNumber(bool found, const std::string& value, int fallback);
