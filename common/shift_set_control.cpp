#include "common/shift_set_control.h"

#include <cstddef>
#include <cstring>

#include "common/byte_check.h"

bool ParseShiftSetControl(const void* input, std::uint32_t size, ButtonModes& modes,
                          TimedMacroSet& shifted, std::uint32_t& tableCheck) {
  std::memset(&modes, 0, sizeof modes);
  std::memset(&shifted, 0, sizeof shifted);
  tableCheck = 0;
  if (input == nullptr || size != sizeof(ShiftSetControl)) {
    return false;
  }
  const auto* bytes = static_cast<const std::uint8_t*>(input);
  const std::uint8_t* reserved = bytes + offsetof(ShiftSetControl, reserved);
  std::memcpy(&modes, bytes + offsetof(ShiftSetControl, modes), sizeof modes);
  std::memcpy(&shifted, bytes + offsetof(ShiftSetControl, shifted), sizeof shifted);
  bool valid = reserved[0] == 0 && reserved[1] == 0 && reserved[2] == 0 && reserved[3] == 0 &&
               ButtonModesValid(modes) && (shifted.present & ~((1u << kTimedButtons) - 1)) == 0 &&
               shifted.reserved[0] == 0 && shifted.reserved[1] == 0 && shifted.reserved[2] == 0;
  for (int b = 0; valid && b < kTimedButtons; ++b) {
    const bool present = (shifted.present & (1u << b)) != 0;
    valid = TimedMacroValid(shifted.macro[b]) && (present || shifted.macro[b].stepCount == 0);
  }
  if (!valid) {
    std::memset(&modes, 0, sizeof modes);
    std::memset(&shifted, 0, sizeof shifted);
    return false;
  }
  tableCheck = GetWord32(bytes + offsetof(ShiftSetControl, tableCheck));
  return true;
}

void BuildShiftSetControl(const ButtonModes& modes, const TimedMacroSet& shifted,
                          const MacroTable& table, ShiftSetControl& out) {
  std::memset(&out, 0, sizeof out);
  PutWord32(ByteCheck(&table, sizeof table), out.tableCheck);
  if (ButtonModesValid(modes)) {
    out.modes = modes;
  }
  for (int b = 0; b < kTimedButtons; ++b) {
    if ((shifted.present & (1u << b)) != 0 && TimedMacroValid(shifted.macro[b])) {
      out.shifted.present = static_cast<std::uint8_t>(out.shifted.present | (1u << b));
      out.shifted.macro[b] = shifted.macro[b];
    }
  }
}
