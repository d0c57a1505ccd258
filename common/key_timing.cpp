/*
 * Converts key timing choices to and from their index text. ParseKeyTiming matches against
 * KeyTimingText, so both directions share one spelling.
 */
#include "common/key_timing.h"

#include <cstring>

const char* KeyTimingText(KeyTiming timing) {
  switch (timing) {
    case KeyTiming::kFrames60:
      return "60";
    case KeyTiming::kFrames30:
      return "30";
    default:
      return "";
  }
}

// The text must not be null, since its first character is read at once; on false, `*timing` is
// unchanged.
bool ParseKeyTiming(const char* text, KeyTiming* timing) {
  if (text[0] == '\0' || std::strcmp(text, "Standard") == 0) {
    *timing = KeyTiming::kStandard;
    return true;
  }
  for (const KeyTiming t : kKeyTimings) {
    if (t != KeyTiming::kStandard && std::strcmp(text, KeyTimingText(t)) == 0) {
      *timing = t;
      return true;
    }
  }
  return false;
}

KeyTiming KeyTimingOf(const char* text) {
  KeyTiming timing = KeyTiming::kStandard;
  return ParseKeyTiming(text, &timing) ? timing : KeyTiming::kStandard;
}
