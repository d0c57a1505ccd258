// The simulator's script: controller events over time, as plain text lines.
//
//   # a comment; blank lines are ignored
//   at <ms> press <button 1-4>
//   at <ms> release <button 1-4>
//   at <ms> shift down|up           the shift input: presses while it is down play the shift set
//   at <ms> axis <0-3> <reads>      one-shot length in port reads (0-65535), or "stuck"
//   until <ms>                      last ms of the run (default: last event + kDefaultRunOnMs)
//
// Events come in time order; several may share a time and then apply in the order written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline constexpr std::uint32_t kMaxScriptMs = 3600000;  // one hour of ticks
inline constexpr std::uint32_t kMaxAxisReads = 65535;
inline constexpr std::uint32_t kDefaultRunOnMs = 500;

enum class ScriptAction { kPress, kRelease, kAxis, kShiftDown, kShiftUp };

struct ScriptEvent {
  std::uint32_t ms = 0;
  ScriptAction action = ScriptAction::kPress;
  int index = 0;            // button 1-4 or axis 0-3
  std::uint32_t reads = 0;  // axis only
  bool stuck = false;       // axis only: its one-shot never runs out
  int line = 0;             // where it was written, for messages
};

struct Script {
  std::vector<ScriptEvent> events;
  std::uint32_t untilMs = 0;
};

struct ScriptResult {
  bool ok = false;
  Script script;
  std::string error;  // "line N: ..." when !ok
};

ScriptResult ParseScript(const std::string& text);
