/*
 * Builds a macro's text from its steps: StepText words one step, MacroText chains them all, and
 * FitMacroText puts the same pieces into a fixed field. Both read at most kMaxTimedSteps steps,
 * whatever stepCount says.
 */
#include "editor/store/macro_text.h"

#include <cstring>

namespace {

void Join(std::string& text, const std::string& part) {
  if (!text.empty()) {
    text += '+';
  }
  text += part;
}

}  // namespace

std::string StepText(const TimedStep& step, const MacroNames& names) {
  std::string text;
  for (int i = 0; i < step.keyCount && i < kSlotBytes; ++i) {
    // A prefix in last place has no code after it and is named as a key itself.
    const bool extended = step.keys[i] == kExtendedPrefix && i + 1 < step.keyCount;
    if (extended) {
      ++i;
    }
    Join(text, names.Key(extended, step.keys[i]));
  }
  // The zero test ends the loop should the shift push the bit out of the byte.
  for (std::uint8_t b = kMouseLeft; b != 0 && b <= kMouseForward;
       b = static_cast<std::uint8_t>(b << 1)) {
    if ((step.mouse & b) != 0) {
      Join(text, names.MouseButton(b));
    }
  }
  if (step.wheel != 0) {
    Join(text, names.Wheel(step.wheel > 0));
    const int notches = step.wheel > 0 ? step.wheel : -step.wheel;
    if (notches > 1) {
      text += ' ' + std::to_string(notches);
    }
  }
  const std::uint32_t wait = StepWaitMs(step);
  // A step with nothing else still shows its wait, even "(0 ms)".
  if (wait != 0 || text.empty()) {
    if (!text.empty()) {
      text += ' ';
    }
    text += '(' + std::to_string(wait) + " ms)";
  }
  return text;
}

std::string MacroText(const TimedMacro& macro, const MacroNames& names) {
  std::string text;
  for (int s = 0; s < macro.stepCount && s < kMaxTimedSteps; ++s) {
    text += StepText(macro.step[s], names);
    text += ' ';
  }
  return text;
}

bool FitMacroText(const TimedMacro& macro, const MacroNames& names, char (&text)[kKeyTextBytes]) {
  std::size_t length = 0;
  text[0] = '\0';
  for (int s = 0; s < macro.stepCount && s < kMaxTimedSteps; ++s) {
    const std::string part = StepText(macro.step[s], names) + ' ';
    // One byte stays reserved for the NUL, and a step that does not fit is left out whole.
    if (length + part.size() > kKeyTextBytes - 1) {
      return false;
    }
    std::memcpy(text + length, part.data(), part.size());
    length += part.size();
    text[length] = '\0';
  }
  return true;
}
