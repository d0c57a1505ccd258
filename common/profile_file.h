// A player's profile as stored in a ".vpr" file: a name and fourteen button assignments.
#pragma once

#include <cstdint>

#include "common/button_map.h"

inline constexpr int kKeyTextBytes = 256;        // NUL-terminated, at most 255 characters
inline constexpr int kNameBytes = 30;            // game, player and profile names
inline constexpr int kAssignments = 14;          // assignment k is ButtonMap record k
inline constexpr int kFirstPanelAssignment = 4;  // panel of button 1 edits assignment 4

struct ButtonAssignment {
  char text[kKeyTextBytes];
  PackedRecord keys;
};
static_assert(sizeof(ButtonAssignment) == 347);

struct ProfileFile {
  char name[kNameBytes];
  ButtonAssignment assignment[kAssignments];
};
static_assert(sizeof(ProfileFile) == 4888);
