#include <cstddef>
#include <cstring>

#include "common/byte_check.h"
#include "common/timed_macro_control.h"

bool ParseTimedControl(const void* input, std::uint32_t size, TimedMacroSet& set,
                       std::uint32_t& tableCheck) {
  std::memset(&set, 0, sizeof set);
  tableCheck = 0;
  if (input == nullptr || size != sizeof(TimedMacroControl)) {
    return false;
  }
  const auto* bytes = static_cast<const std::uint8_t*>(input);
  const std::uint8_t* reserved = bytes + offsetof(TimedMacroControl, reserved);
  std::memcpy(&set, bytes + offsetof(TimedMacroControl, set), sizeof set);
  bool valid = reserved[0] == 0 && reserved[1] == 0 && reserved[2] == 0 && reserved[3] == 0 &&
               (set.present & ~((1u << kTimedButtons) - 1)) == 0 && set.reserved[0] == 0 &&
               set.reserved[1] == 0 && set.reserved[2] == 0;
  for (int b = 0; valid && b < kTimedButtons; ++b) {
    const bool present = (set.present & (1u << b)) != 0;
    // A button without a macro carries nothing: a set is all it says.
    valid = TimedMacroValid(set.macro[b]) && (present || set.macro[b].stepCount == 0);
  }
  if (!valid) {
    std::memset(&set, 0, sizeof set);
    return false;
  }
  tableCheck = GetWord32(bytes + offsetof(TimedMacroControl, tableCheck));
  return true;
}
void BuildTimedControl(const TimedMacroSet& set, const MacroTable& table, TimedMacroControl& out) {
  out = TimedMacroControl{};
  PutWord32(ByteCheck(&table, sizeof table), out.tableCheck);
  for (int b = 0; b < kTimedButtons; ++b) {
    if ((set.present & (1u << b)) != 0 && TimedMacroValid(set.macro[b])) {
      out.set.present = static_cast<std::uint8_t>(out.set.present | (1u << b));
      out.set.macro[b] = set.macro[b];
    }
  }
}
