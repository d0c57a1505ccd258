// Turns the key events that the keyboard hook sees into a recording: a timed macro of up to
// kMaxTimedSteps chords, the ten-step record of its first chords and a readable text such as
// "Ctrl+C A " (as much as its field holds). With pauses kept, each chord waits after it as long as
// the player paused before the next one, beyond the time the playback puts between chords anyway,
// rounded to the game's tick period. The hook gathers each event and hands it here; it sounds the
// beep and posts the update message when the answer says so, and always passes the event on.
#pragma once

#include <cstdint>

#include "common/profile_file.h"
#include "common/timed_macro.h"

inline constexpr std::uint32_t kVkShift = 16;
inline constexpr std::uint32_t kVkControl = 17;
inline constexpr std::uint32_t kVkMenu = 18;  // Alt
inline constexpr std::uint32_t kVkPause = 19;
inline constexpr std::uint32_t kVkCancel = 3;     // Ctrl+Pause
inline constexpr std::uint32_t kVkSnapshot = 44;  // Print Screen

// recordSteps() once no key is taken
inline constexpr std::int32_t kRecordingClosed = kMaxTimedSteps + 1;
inline constexpr int kKeyNameChars = 19;  // the name buffer holds 20 with its NUL

struct HookKeyEvent {
  int code;                  // the hook code; only 0 (an action) is handled
  std::uint32_t vk;          // virtual-key code
  std::uint32_t data;        // scan code in bits 16-22, extended in bit 24, key going up in bit 31
  bool targetInFront;        // the recording window is the foreground window
  const char* name;          // the platform's name of the key (may be null when not needed)
  std::uint32_t timeMs = 0;  // when it happened, in ms of a clock that may wrap
};

struct RecorderAnswer {
  bool beep = false;         // sound the default beep
  bool postUpdate = false;   // post the update message with the recording's address
  bool pauseClosed = false;  // Pause closed the recording just now: the window may end it at once
};

struct ModifierState {
  std::int32_t down = 0;   // seen going down and not yet up
  std::int32_t armed = 1;  // released since last taken: the next press is taken
};

class KeyRecorder {
 public:
  RecorderAnswer HandleKeyEvent(const HookKeyEvent& event);
  // Empties the recording; the modifier flags describe the physical keys and carry over.
  void ClearRecording();
  // Whether the next recordings keep the pauses between chords, on the grid of `periodMs`.
  void KeepPauses(bool keep, std::uint32_t periodMs);

  // Every chord taken, with the pauses when kept.
  const TimedMacro& timedRecording() const { return timed_; }
  // The recording needs its timed macro: more chords than the record holds, or a pause.
  bool RecordingIsTimed() const;

  const ButtonAssignment& recording() const { return recording_; }
  std::int32_t recordSteps() const { return recordSteps_; }
  std::int32_t chordOpen() const { return chordOpen_; }
  const ModifierState& shift() const { return shift_; }
  const ModifierState& ctrl() const { return ctrl_; }
  const ModifierState& alt() const { return alt_; }

 private:
  enum class Take { kTaken, kRefused };
  ModifierState* ModifierFor(std::uint32_t vk);
  bool OtherModifierDown(const ModifierState* self) const;
  Take TakeKey(const HookKeyEvent& event, bool join, RecorderAnswer& answer);

  void NotePause(const HookKeyEvent& event);

  ButtonAssignment recording_{};
  TimedMacro timed_{};
  bool keepPauses_ = false;
  std::uint32_t periodMs_ = 1;
  std::uint32_t lastChordMs_ = 0;
  bool textFull_ = false;  // a name did not fit: the text stops there
  std::int32_t recordSteps_ = 0;
  ModifierState shift_, ctrl_, alt_;
  std::int32_t chordOpen_ = 0;
};
