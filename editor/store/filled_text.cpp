/*
 * Looks one character ahead while copying the pattern, so a "%" at the very end is plain text.
 */
#include "editor/store/filled_text.h"

std::string FilledText(const std::string& pattern, const std::vector<std::string>& values) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    // "%3" gives 2, so with two values it stays as written.
    const auto place = static_cast<std::size_t>(next - '1');
    if (pattern[i] == '%' && next >= '1' && next <= '9' && place < values.size()) {
      out += values[place];
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}
