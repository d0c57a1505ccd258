/*
 * Compares each tick's program and refusal with the last ones to decide when the tip changes and
 * when a balloon is due.
 */
#include "agent/elevation_notice.h"

#include <cstring>

bool ElevationNotice::Warned(const char* program) const {
  for (int i = 0; i < warnedCount_; ++i) {
    if (SameNameIgnoringCase(warned_[i], program)) {
      return true;
    }
  }
  return false;
}

ElevationNotice::Step ElevationNotice::Update(const char* program, bool refused,
                                              bool canShowBalloon) {
  Step step;
  if (program == nullptr || program[0] == '\0') {
    return step;
  }
  const bool sameProgram = std::strcmp(program, program_) == 0;
  // Going from one refused program to another also changes the tip, which names the program.
  if (refused != warning_ || (refused && !sameProgram)) {
    step.tipChanged = true;
  }
  warning_ = refused;
  if (!sameProgram) {
    std::strncpy(program_, program, kProgramBytes - 1);
    program_[kProgramBytes - 1] = '\0';
  }
  if (refused && canShowBalloon && !Warned(program_)) {
    step.balloon = true;
    int slot = nextSlot_;
    if (warnedCount_ < kRemembered) {
      slot = warnedCount_++;
    } else {
      // Slots 0 to 31 fill first; the 33rd program warned then overwrites slot 0, the 34th slot 1.
      nextSlot_ = (nextSlot_ + 1) % kRemembered;  // the oldest goes
    }
    std::memcpy(warned_[slot], program_, kProgramBytes);
  }
  return step;
}
