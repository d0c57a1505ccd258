/*
 * Formats one SDDL allow entry; SddlMask's hex text, such as 0x1f for 31, serves as AllowEntry's
 * mask.
 */
#include "common/access_text.h"

#include <cstdio>

std::string SddlMask(std::uint32_t mask) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(mask));
  return text;
}

std::string AllowEntry(const char* inheritance, const std::string& mask, const char* who) {
  return std::string("(A;") + inheritance + ";" + mask + ";;;" + who + ")";
}
