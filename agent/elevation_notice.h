// The warning that the buttons cannot type into the program in front: shown in the tray tip while
// such a program is in front, and once in a balloon for each program (by file name, letter case
// aside) while the agent runs, so that a game played for hours warns once, not at every switch.
#pragma once

#include "common/profiles/name_rules.h"

class ElevationNotice {
 public:
  // Programs remembered as warned in a balloon; past this many the oldest is forgotten.
  static constexpr int kRemembered = 32;

  struct Step {
    bool tipChanged = false;  // the tip must be made again
    bool balloon = false;     // show the balloon for program() now
  };

  // One tick: `program` in front (empty: none in front, nothing changes), whether the host's keys
  // are refused there, and whether a balloon can be shown (the tray icon is there). A balloon that
  // cannot be shown is owed until it can, while the program stays in front.
  Step Update(const char* program, bool refused, bool canShowBalloon);
  bool warning() const { return warning_; }
  const char* program() const { return program_; }

 private:
  bool Warned(const char* program) const;

  char program_[kProgramBytes] = {};
  bool warning_ = false;
  char warned_[kRemembered][kProgramBytes] = {};
  int warnedCount_ = 0;
  int nextSlot_ = 0;  // where the next program warned goes once all slots are used
};
