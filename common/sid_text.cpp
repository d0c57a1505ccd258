/*
 * Checks SID text in one pass after testing its prefix and length.
 */
#include "common/sid_text.h"

#include <cstring>

bool IsSidText(const char* text) {
  if (text == nullptr || std::strncmp(text, "S-1-", 4) != 0 ||
      std::strlen(text) >= kSidTextCapacity) {
    return false;
  }
  bool digit = false;  // the number being read has a digit
  for (const char* p = text + 4; *p != '\0'; ++p) {
    if (*p >= '0' && *p <= '9') {
      digit = true;
    } else if (*p == '-' && digit) {
      // The next number needs its own digit, so "S-1-5--18" and "S-1-5-" both fail.
      digit = false;
    } else {
      return false;
    }
  }
  return digit;
}
