#include "common/timed_macro.h"

#include <cstring>

namespace {

bool StepValid(const TimedStep& step) {
  if (step.keyCount > kSlotBytes || (step.mouse & ~kMouseButtonMask) != 0 ||
      step.wheel > kMaxWheelNotches || step.wheel < -kMaxWheelNotches || step.reserved != 0 ||
      step.reserved2[0] != 0 || step.reserved2[1] != 0 || StepWaitMs(step) > kMaxWaitMs) {
    return false;
  }
  for (int i = step.keyCount; i < kSlotBytes; ++i) {
    if (step.keys[i] != 0) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool TimedMacroValid(const TimedMacro& macro) {
  if (macro.stepCount > kMaxTimedSteps || macro.reserved[0] != 0 || macro.reserved[1] != 0 ||
      macro.reserved[2] != 0) {
    return false;
  }
  for (int s = 0; s < kMaxTimedSteps; ++s) {
    const TimedStep& step = macro.step[s];
    if (s < macro.stepCount) {
      if (!StepValid(step)) {
        return false;
      }
    } else {
      static constexpr TimedStep kUnused{};
      if (std::memcmp(&step, &kUnused, sizeof step) != 0) {
        return false;
      }
    }
  }
  return true;
}

void LegacyRecordOf(const TimedMacro& macro, PackedRecord& out) {
  out = PackedRecord{};
  int steps = 0;
  int bytes = 0;
  const int count = macro.stepCount < kMaxTimedSteps ? macro.stepCount : kMaxTimedSteps;
  for (int s = 0; s < count && steps < kMaxSteps; ++s) {
    const TimedStep& step = macro.step[s];
    const int n = step.keyCount < kSlotBytes ? step.keyCount : kSlotBytes;
    if (n == 0) {
      continue;
    }
    if (bytes + n > kPackedKeyBytes) {
      break;
    }
    std::memcpy(out.keys + bytes, step.keys, static_cast<std::size_t>(n));
    out.stepKeys[steps++] = static_cast<std::uint8_t>(n);
    bytes += n;
  }
  out.totalKeys = static_cast<std::uint8_t>(bytes);
}

void TimedMacroOfRecord(const PackedRecord& record, TimedMacro& out) {
  out = TimedMacro{};
  int offset = 0;
  for (int j = 0; j < kMaxSteps; ++j) {
    int n = record.stepKeys[j] < kSlotBytes ? record.stepKeys[j] : kSlotBytes;
    if (n == 0) {
      continue;
    }
    if (offset + n > kPackedKeyBytes) {
      n = kPackedKeyBytes - offset;
      if (n <= 0) {
        break;
      }
    }
    TimedStep& step = out.step[out.stepCount++];
    step.keyCount = static_cast<std::uint8_t>(n);
    std::memcpy(step.keys, record.keys + offset, static_cast<std::size_t>(n));
    offset += n;
  }
}
