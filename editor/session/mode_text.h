// How a button's mode is shown in the language's words: the short mark after a panel's text (also
// the timeline's row where a repeat's next play starts) and the mode's name in the hover help of
// the panel; nothing for a tap.
#pragma once

#include <cstddef>
#include <string>

#include "common/button_modes.h"

// The language's texts; "%1" in those of the two repeating modes stands for the interval in ms.
struct ModeTexts {
  // Marks: short, as a panel shows them after its keys.
  std::string holdMark;          // "(hold)"
  std::string repeatMark;        // "(repeat %1)"
  std::string toggleMark;        // "(toggle)": a toggle hold
  std::string toggleRepeatMark;  // "(toggle %1)"
  // Names: what the button does, in a sentence.
  std::string holdName;
  std::string repeatName;
  std::string toggleHoldName;
  std::string toggleRepeatName;
};

// The mark of `mode`; empty for a tap (and for a mode this version does not know).
std::string ModeMark(const ButtonModeEntry& mode, const ModeTexts& texts);
// The name of `mode`; empty for a tap likewise.
std::string ModeName(const ButtonModeEntry& mode, const ModeTexts& texts);

// The hover help of a panel whose button has `mode`: `help`, then " - " and the mode's name, in
// at most `maxBytes` bytes. The name always shows: a help too long for both loses its end back
// to a blank (never inside a character of a double-byte code page) and, with no blank to cut at,
// is left out. A tap leaves the help as it is, cut to `maxBytes` the same way.
std::string ModeHoverText(const std::string& help, const ButtonModeEntry& mode,
                          const ModeTexts& texts, std::size_t maxBytes);
