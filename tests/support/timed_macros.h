// Timed macros as the tests write them: a step from its keys, the wait after it, its mouse
// buttons and wheel notches; a macro from its steps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/timed_macro.h"

inline TimedStep Step(std::vector<std::uint8_t> keys, std::uint32_t waitMs = 0,
                      std::uint8_t mouse = 0, std::int8_t wheel = 0) {
  TimedStep s{};
  s.keyCount = static_cast<std::uint8_t>(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    s.keys[i] = keys[i];
  }
  s.mouse = mouse;
  s.wheel = wheel;
  SetStepWaitMs(s, waitMs);
  return s;
}

inline TimedMacro Macro(std::vector<TimedStep> steps) {
  TimedMacro m{};
  m.stepCount = static_cast<std::uint8_t>(steps.size());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    m.step[i] = steps[i];
  }
  return m;
}
