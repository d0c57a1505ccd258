#include "editor/recorder/key_recorder.h"

#include <cstring>
#include <initializer_list>

namespace {

constexpr std::uint32_t kKeyUpBit = 1u << 31;
constexpr std::uint32_t kExtendedBit = 1u << 24;
constexpr std::size_t kTextRefuseAbove = 250;  // a longer text takes no more events
constexpr std::size_t kTextMax = kKeyTextBytes - 1;

// Ten steps of at most one slot each can never exceed the packed key bytes.
static_assert(kMaxSteps * kSlotBytes <= kPackedKeyBytes);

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
  recordSteps_ = 0;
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

// Adds the key to the current step (join) or begins a new one. A key that would overfill the
// recording is refused with a beep and leaves it as it was; an eleventh step also closes it.
KeyRecorder::Take KeyRecorder::TakeKey(const HookKeyEvent& event, bool join,
                                       RecorderAnswer& answer) {
  if (!join && recordSteps_ == kMaxSteps) {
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

  char name[kKeyNameChars + 1] = {};
  std::strncpy(name, KeyName(event), kKeyNameChars);
  const std::size_t nameLength = std::strlen(name);
  const std::size_t textLength = std::strlen(recording_.text);
  // Joining drops the trailing blank and adds "+"; beginning adds only the name: same length.
  const int step = join ? recordSteps_ - 1 : recordSteps_;
  if (textLength + nameLength + 1 > kTextMax ||
      recording_.keys.stepKeys[step] + count > static_cast<std::size_t>(kSlotBytes)) {
    answer.beep = true;
    return Take::kRefused;
  }

  if (!join) {
    ++recordSteps_;
  }
  std::memcpy(recording_.keys.keys + recording_.keys.totalKeys, bytes, count);
  recording_.keys.totalKeys = static_cast<std::uint8_t>(recording_.keys.totalKeys + count);
  recording_.keys.stepKeys[step] =
      static_cast<std::uint8_t>(recording_.keys.stepKeys[step] + count);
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
  if (std::strlen(recording_.text) > kTextRefuseAbove || recordSteps_ == kRecordingClosed) {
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
