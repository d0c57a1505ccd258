/*
 * Judges whether a name can serve as a file, folder or INI section name. One shared check looks at
 * length, characters, both ends and device names in that order, and the first failure decides the
 * verdict. The player and program checks differ only in the length they allow; the game check adds
 * the reserved name on top of the player's.
 */
#include "common/profiles/name_rules.h"

#include <cstring>

namespace {

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsForbiddenChar(unsigned char c) {
  // The unsigned type matters: as a negative char, a byte from 0x80 up would count as below 0x20.
  return c < 0x20 || std::strchr("\\/:*?\"<>|", c) != nullptr;
}

// CON, PRN, AUX, NUL, COM1-9 and LPT1-9 name devices whatever extension follows them.
bool IsDeviceName(const char* name) {
  const char* dot = std::strchr(name, '.');
  // The first dot ends the base, so "nul.tar.gz" is judged as "nul".
  const std::size_t base = dot ? static_cast<std::size_t>(dot - name) : std::strlen(name);
  // Four characters at most and a NUL, which strcmp needs.
  char lower[5] = {};
  if (base != 3 && base != 4) {
    return false;
  }
  for (std::size_t i = 0; i < base; ++i) {
    lower[i] = Lower(name[i]);
  }
  if (base == 3) {
    return std::strcmp(lower, "con") == 0 || std::strcmp(lower, "prn") == 0 ||
           std::strcmp(lower, "aux") == 0 || std::strcmp(lower, "nul") == 0;
  }
  return (std::strncmp(lower, "com", 3) == 0 || std::strncmp(lower, "lpt", 3) == 0) &&
         lower[3] >= '1' && lower[3] <= '9';
}

}  // namespace

void SetNameField(char (&field)[kNameBytes], const char* name) {
  // The field is cleared before the copy, so `name` must not point into it.
  std::memset(field, 0, sizeof field);
  std::memcpy(field, name, strnlen(name, sizeof field - 1));
}

bool SameNameIgnoringCase(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    if (Lower(*a) != Lower(*b)) {
      return false;
    }
  }
  // At least one name has ended here: "Doom" against "Doom2" compares NUL with '2' and differs.
  return *a == *b;
}

namespace {

NameVerdict CheckFileName(const char* name, std::size_t longest) {
  // Looking one past the limit is enough to tell too long from just fitting: with 29 allowed, a
  // longer name gives 30, and nothing after that is read.
  const std::size_t length = strnlen(name, longest + 1);
  if (length == 0) {
    return NameVerdict::kEmpty;
  }
  if (length > longest) {
    return NameVerdict::kTooLong;
  }
  for (std::size_t i = 0; i < length; ++i) {
    if (IsForbiddenChar(static_cast<unsigned char>(name[i]))) {
      return NameVerdict::kUnsafe;
    }
  }
  // The system drops trailing dots and blanks from file names ("." and ".." among them), and INI
  // readers drop leading blanks: such a name would not come back as it went out.
  const char last = name[length - 1];
  if (last == '.' || last == ' ' || name[0] == ' ') {
    return NameVerdict::kUnsafe;
  }
  if (IsDeviceName(name)) {
    return NameVerdict::kUnsafe;
  }
  return NameVerdict::kUsable;
}

}  // namespace

NameVerdict CheckPlayerName(const char* name) {
  return CheckFileName(name, kNameBytes - 1);
}

NameVerdict CheckProgramName(const char* name) {
  return CheckFileName(name, kProgramBytes - 1);
}

NameVerdict CheckGameName(const char* name) {
  const NameVerdict verdict = CheckPlayerName(name);
  if (verdict != NameVerdict::kUsable) {
    return verdict;
  }
  return SameNameIgnoringCase(name, "Games") ? NameVerdict::kReserved : NameVerdict::kUsable;
}
