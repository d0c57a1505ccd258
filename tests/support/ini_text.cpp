/*
 * Parses INI text into sections in file order, writes it back, and answers lookups by parsing the
 * whole text afresh each time. CopyIniString and IniNumber then shape a looked-up value into what
 * a string or number read returns.
 */
#include "tests/support/ini_text.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {

// Strips spaces only; a tab stays part of the text.
std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) {
    return "";
  }
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
  // The size test comes first because std::equal is given no end for b.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::vector<IniSection> ParseIni(const std::string& text) {
  std::vector<IniSection> sections;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // getline removes only the LF, so the CR of a CR LF ending is still there.
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    line = Trim(line);
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      sections.push_back({line.substr(1, line.size() - 2), {}});
    } else if (const auto eq = line.find('='); eq != std::string::npos && !sections.empty()) {
      // Splits at the first equals sign, so "k=a=b" gives key k and value "a=b". Keys ahead of the
      // first section are dropped.
      sections.back().keys.emplace_back(Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)));
    }
  }
  return sections;
}

std::string RenderIni(const std::vector<IniSection>& sections) {
  std::string text;
  for (const IniSection& s : sections) {
    text.append("[").append(s.name).append("]\r\n");
    for (const auto& [key, value] : s.keys) {
      text.append(key).append("=").append(value).append("\r\n");
    }
  }
  return text;
}

bool IniLookup(const std::string& text, const char* section, const char* key, std::string& value) {
  // The first match wins, but a section without the key does not end the search: a later section
  // of the same name is tried too. On failure value is left untouched.
  for (const IniSection& s : ParseIni(text)) {
    if (!SameTextIgnoringCase(s.name, section)) {
      continue;
    }
    for (const auto& [k, v] : s.keys) {
      if (SameTextIgnoringCase(k, key)) {
        value = v;
        return true;
      }
    }
  }
  return false;
}

std::size_t CopyIniString(const std::string& value, char* buffer, std::size_t size) {
  // size must be at least 1, or size - 1 wraps around.
  const std::size_t n = std::min(value.size(), size - 1);
  std::memcpy(buffer, value.data(), n);
  buffer[n] = '\0';
  return n;
}

int IniNumber(bool found, const std::string& value, int fallback) {
  if (!found || value.empty()) {
    return fallback;
  }
  // Text without a leading number gives 0, not the fallback: "12ab" reads as 12, "ab" as 0.
  return static_cast<int>(std::strtol(value.c_str(), nullptr, 10));
}
