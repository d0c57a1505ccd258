#include "editor/recorder/key_recorder.h"

#include <cstring>
#include <initializer_list>

#include "common/macro_timeline.h"

namespace {

constexpr std::uint32_t kKeyUpBit = 1u << 31;
constexpr std::uint32_t kExtendedBit = 1u << 24;
constexpr std::size_t kTextMax = kKeyTextBytes - 1;

// Ten steps of at most one slot each can never exceed the packed key bytes: the record holds the
// first ten chords whole, which is the record written beside the timed macro.
static_assert(kMaxSteps * kSlotBytes <= kPackedKeyBytes);

// The two fixed names override what the event carries. A null name becomes empty text, and the
// key's bytes are still recorded.
const char* KeyName(const HookKeyEvent& event) {
  if (event.vk == kVkSnapshot) {
    return "Print Screen";
  }
  if (event.vk == kVkCancel) {
    return "Break";
  }
  return event.name != nullptr ? event.name : "";
}

}  // namespace

void KeyRecorder::ClearRecording() {
  std::memset(&recording_, 0, sizeof recording_);
  std::memset(&timed_, 0, sizeof timed_);
  recordSteps_ = 0;
  textFull_ = false;
}

void KeyRecorder::KeepPauses(bool keep, std::uint32_t periodMs) {
  keepPauses_ = keep;
  periodMs_ = periodMs == 0 ? 1 : periodMs;
}

bool KeyRecorder::RecordingIsTimed() const {
  if (timed_.stepCount > kMaxSteps) {
    return true;
  }
  for (int i = 0; i < timed_.stepCount; ++i) {
    if (StepWaitMs(timed_.step[i]) != 0) {
      return true;
    }
  }
  return false;
}

// A new chord begins: the chord before it waits for what the player paused beyond the chord's own
// time on the tick grid, so the playback starts each chord when the player did, to the tick.
void KeyRecorder::NotePause(const HookKeyEvent& event) {
  if (keepPauses_ && recordSteps_ > 0) {
    const std::uint32_t elapsed = event.timeMs - lastChordMs_;
    const std::uint32_t played = (kChordDownTicks + kChordUpTicks) * periodMs_;
    std::uint32_t wait = elapsed > played ? elapsed - played : 0;
    wait = wait > kMaxWaitMs ? kMaxWaitMs : wait;
    std::uint32_t ms = WaitTicks(wait, periodMs_) * periodMs_;
    if (ms > kMaxWaitMs) {
      ms -= periodMs_;
    }
    SetStepWaitMs(timed_.step[recordSteps_ - 1], ms);
  }
  lastChordMs_ = event.timeMs;
}

ModifierState* KeyRecorder::ModifierFor(std::uint32_t vk) {
  switch (vk) {
    case kVkShift:
      return &shift_;
    case kVkControl:
      return &ctrl_;
    case kVkMenu:
      return &alt_;
    default:
      return nullptr;
  }
}

bool KeyRecorder::OtherModifierDown(const ModifierState* self) const {
  for (const ModifierState* m : {&shift_, &ctrl_, &alt_}) {
    if (m != self && m->down == 1) {
      return true;
    }
  }
  return false;
}

// Adds the key to the current step (join) or begins a new one. A key that would overfill its step
// is refused with a beep and leaves the recording as it was; a step past the last also closes it.
// The text takes each name while the field holds it; once a name does not fit, the text stops
// there (the chords go on).
KeyRecorder::Take KeyRecorder::TakeKey(const HookKeyEvent& event, bool join,
                                       RecorderAnswer& answer) {
  if (!join && recordSteps_ == kMaxTimedSteps) {
    recordSteps_ = kRecordingClosed;
    answer.beep = true;
    return Take::kRefused;
  }
  std::uint8_t bytes[2];
  std::size_t count = 0;
  if ((event.data & kExtendedBit) != 0) {
    bytes[count++] = kExtendedPrefix;
  }
  bytes[count++] = static_cast<std::uint8_t>((event.data >> 16) & 0x7F);

  const int step = join ? recordSteps_ - 1 : recordSteps_;
  TimedStep& timed = timed_.step[step];
  if (timed.keyCount + count > static_cast<std::size_t>(kSlotBytes)) {
    answer.beep = true;
    return Take::kRefused;
  }

  if (!join) {
    NotePause(event);
    ++recordSteps_;
    timed_.stepCount = static_cast<std::uint8_t>(recordSteps_);
  }
  std::memcpy(timed.keys + timed.keyCount, bytes, count);
  timed.keyCount = static_cast<std::uint8_t>(timed.keyCount + count);
  if (step < kMaxSteps) {
    std::memcpy(recording_.keys.keys + recording_.keys.totalKeys, bytes, count);
    recording_.keys.totalKeys = static_cast<std::uint8_t>(recording_.keys.totalKeys + count);
    recording_.keys.stepKeys[step] =
        static_cast<std::uint8_t>(recording_.keys.stepKeys[step] + count);
  }

  char name[kKeyNameChars + 1] = {};
  std::strncpy(name, KeyName(event), kKeyNameChars);
  const std::size_t nameLength = std::strlen(name);
  const std::size_t textLength = std::strlen(recording_.text);
  // Joining drops the trailing blank and adds "+"; beginning adds only the name: same length.
  if (textFull_ || textLength + nameLength + 1 > kTextMax) {
    textFull_ = true;
    return Take::kTaken;
  }
  char* end = recording_.text + textLength;
  if (join && textLength > 0) {
    end[-1] = '+';
  }
  std::memcpy(end, name, nameLength);
  end[nameLength] = ' ';
  end[nameLength + 1] = '\0';
  return Take::kTaken;
}

RecorderAnswer KeyRecorder::HandleKeyEvent(const HookKeyEvent& event) {
  RecorderAnswer answer;
  if (event.code != 0 || !event.targetInFront) {
    return answer;
  }
  if (recordSteps_ == kRecordingClosed) {
    answer.beep = true;
    return answer;
  }
  const bool goingUp = (event.data & kKeyUpBit) != 0;
  if (event.vk == kVkPause) {
    recordSteps_ = kRecordingClosed;
    answer.beep = true;
    answer.pauseClosed = true;
    return answer;
  }
  if (ModifierState* m = ModifierFor(event.vk)) {
    if (goingUp) {
      m->armed = 1;
      chordOpen_ = 0;
      m->down = 0;
    } else {
      m->down = 1;
      if (m->armed == 1) {
        const bool join = OtherModifierDown(m) && recordSteps_ > 0;
        if (TakeKey(event, join, answer) == Take::kRefused) {
          return answer;
        }
        m->armed = 0;
        chordOpen_ = 1;
      }
    }
  } else if (goingUp) {
    const bool join = chordOpen_ == 1 && recordSteps_ > 0;
    if (TakeKey(event, join, answer) == Take::kRefused) {
      return answer;
    }
    if (join) {
      chordOpen_ = 0;
    }
    shift_.down = 0;
    ctrl_.down = 0;
    alt_.down = 0;
  }
  answer.postUpdate = recording_.keys.totalKeys != 0;
  return answer;
}
