// Which game and player names the store accepts. Names become folder and file names and INI
// section names, so a name that could reach outside its folder, name a device, change when the
// system reads it back, or collide with the index's own section is never accepted.
#pragma once

#include "common/profile_file.h"

enum class NameVerdict {
  kUsable,
  kEmpty,
  kTooLong,   // more than 29 characters (255 for a program)
  kUnsafe,    // separator, drive colon, wildcard, control character, trailing dot or blank,
              // leading blank, or a device name
  kReserved,  // a game named like the index's own section "Games"
};

NameVerdict CheckPlayerName(const char* name);
// A game's program: a file name alone, by the same rules, of at most 255 characters.
inline constexpr int kProgramBytes = 256;
NameVerdict CheckProgramName(const char* name);
// As CheckPlayerName, and a game may not be called "Games" in any case.
NameVerdict CheckGameName(const char* name);

// Sets a 30-byte name field: at most 29 characters of the name, the rest NUL.
void SetNameField(char (&field)[kNameBytes], const char* name);

// Compares names as the file system and INI sections do: ASCII letters without case.
bool SameNameIgnoringCase(const char* a, const char* b);
