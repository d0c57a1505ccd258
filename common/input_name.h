// What an input of a controller is called where the editor shows it: an XInput pad's inputs by
// the names printed on the pad (A, B, X, Y, LB, RB, Back, Start, LS, RS, LT, RT), its d-pad and
// sticks by translated texts ("D-pad up", "Left stick left"); any other controller's by number
// ("Button 7"), its hat as a d-pad and its axes by name ("Axis X+").
#pragma once

#include <cstdint>

#include "common/controller_setting.h"

// Base IDs of the translated texts among the names.
inline constexpr std::uint32_t kTextInputButton = 81;  // "Button %d"
inline constexpr std::uint32_t kTextInputLeftTrigger = 82;
inline constexpr std::uint32_t kTextInputRightTrigger = 83;
inline constexpr std::uint32_t kTextInputDpadUp = 84;  // then right, down, left
inline constexpr std::uint32_t kTextInputAxis = 88;    // "Axis %s": "X+", "Rz-"
inline constexpr std::uint32_t kTextInputNone = 89;
inline constexpr std::uint32_t kTextLeftStickLeft = 131;   // then right, up, down
inline constexpr std::uint32_t kTextRightStickLeft = 135;  // then right, up, down

struct InputName {
  const char* fixed;     // not null: the name as it stands, in every language
  std::uint32_t textId;  // else the text of this base ID,
  std::int32_t number;   // its "%d" (a button's number, from 1),
  char axis[4];          // its "%s" (an axis and its direction)
};

// `kind`: the kind of controller the input is read from (kFirst: not known, named by number).
InputName NameOfInput(ControllerKind kind, const InputDescriptor& input);
