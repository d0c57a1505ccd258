// How fast a game reads the keyboard, and the tick period that lets such a game see every key.
//
// The playback engine counts ticks: a chord is held down for kChordDownTicks and the keys are up
// for kChordUpTicks before the next chord (the shortest stretch). A game that reads the keyboard's
// state once per frame sees a stretch only if the stretch lasts a whole frame, so the shortest
// stretch, the release between two chords (which is all that tells a key repeated in two steps
// from one long press), must last a frame plus what a frame may come late:
//
//   kChordUpTicks * period >= 1000 / fps + kFrameLateMs
//   period = ceil((1000 + kFrameLateMs * fps) / (kChordUpTicks * fps))
//   60 frames: ceil((1000 + 240) / 180) = ceil(6.89) =  7 ms: up 21 ms >= 16.7 + 4, down 56 ms
//   30 frames: ceil((1000 + 120) /  90) = ceil(12.4) = 13 ms: up 39 ms >= 33.3 + 4, down 104 ms
//
// Standard keeps the 1 ms tick. The index names the choice in the game's section as
// KeyTiming=60 or KeyTiming=30; Standard is the key's absence.
#pragma once

#include <cstdint>

inline constexpr std::uint32_t kChordDownTicks = 8;
inline constexpr std::uint32_t kChordUpTicks = 3;
// A frame may come this late (a game's own timer, a busy system) and still see the stretch.
inline constexpr std::uint32_t kFrameLateMs = 4;

// The tick periods the driver host takes; 1 ms is the platform's own tick.
inline constexpr std::uint32_t kStandardTickMs = 1;
inline constexpr std::uint32_t kMaxTickMs = 50;

enum class KeyTiming : std::uint8_t { kStandard, kFrames60, kFrames30 };
inline constexpr KeyTiming kKeyTimings[] = {KeyTiming::kStandard, KeyTiming::kFrames60,
                                            KeyTiming::kFrames30};

inline constexpr char kKeyTimingKey[] = "KeyTiming";

// Frames a second the choice serves; 0 for Standard.
constexpr std::uint32_t KeyTimingFrames(KeyTiming timing) {
  switch (timing) {
    case KeyTiming::kFrames60:
      return 60;
    case KeyTiming::kFrames30:
      return 30;
    default:
      return 0;
  }
}

constexpr std::uint32_t KeyTimingPeriodMs(KeyTiming timing) {
  const std::uint32_t fps = KeyTimingFrames(timing);
  if (fps == 0) {
    return kStandardTickMs;
  }
  const std::uint32_t per = kChordUpTicks * fps;
  return (1000 + kFrameLateMs * fps + per - 1) / per;
}
static_assert(KeyTimingPeriodMs(KeyTiming::kFrames60) == 7);
static_assert(KeyTimingPeriodMs(KeyTiming::kFrames30) == 13);

// The value the index holds for the choice; empty for Standard (the key is left out).
const char* KeyTimingText(KeyTiming timing);
// The choice an index value names: empty (or "Standard") is Standard. False for any other text,
// which is not taken: the game plays at Standard.
bool ParseKeyTiming(const char* text, KeyTiming* timing);
// The choice a game's value names, Standard for a text ParseKeyTiming refuses.
KeyTiming KeyTimingOf(const char* text);
