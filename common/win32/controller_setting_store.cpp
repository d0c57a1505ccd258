#include "common/win32/controller_setting_store.h"

#include <windows.h>

#include "common/names.h"

namespace {

// Reads a binary value of at most `capacity` bytes; its size, or -1 when missing, too long or
// of another type (which the parse then takes as damaged).
long ReadBinary(HKEY key, const char* name, BYTE* buffer, DWORD capacity) {
  DWORD type = 0;
  DWORD size = capacity;
  // A stored value longer than `capacity` makes the query itself fail, so it is refused and not
  // cut short. A shorter one passes with its true size.
  if (RegQueryValueExA(key, name, nullptr, &type, buffer, &size) != ERROR_SUCCESS ||
      type != REG_BINARY) {
    return -1;
  }
  return static_cast<long>(size);
}

// Writes one binary value of the user's settings key, made an ordinary key where it is missing.
bool WriteBinary(const char* name, const void* bytes, DWORD size) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const bool written = RegSetValueExA(key, name, 0, REG_BINARY, static_cast<const BYTE*>(bytes),
                                      size) == ERROR_SUCCESS;
  RegCloseKey(key);
  return written;
}

}  // namespace

ControllerSetting ReadControllerSetting() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return DefaultControllerSetting();
  }
  BYTE choice[sizeof(ControllerChoiceRecord)];
  BYTE inputs[sizeof(ControllerInputsRecord)];
  BYTE shift[sizeof(ControllerShiftRecord)];
  const long choiceSize = ReadBinary(key, kValueController, choice, sizeof choice);
  const long inputsSize = ReadBinary(key, kValueControllerInputs, inputs, sizeof inputs);
  const long shiftSize = ReadBinary(key, kValueControllerShift, shift, sizeof shift);
  RegCloseKey(key);
  return ControllerSettingFromValues(choiceSize < 0 ? nullptr : choice,
                                     choiceSize < 0 ? 0 : static_cast<std::uint32_t>(choiceSize),
                                     inputsSize < 0 ? nullptr : inputs,
                                     inputsSize < 0 ? 0 : static_cast<std::uint32_t>(inputsSize),
                                     shiftSize < 0 ? nullptr : shift,
                                     shiftSize < 0 ? 0 : static_cast<std::uint32_t>(shiftSize));
}

bool WriteControllerSetting(const ControllerChoice& choice, const InputSet& inputs) {
  HKEY key = nullptr;
  // Opens the key when it exists already, so a first save and later ones take the same path.
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const ControllerChoiceRecord choiceRecord = MakeChoiceRecord(choice);
  const ControllerInputsRecord inputsRecord = MakeInputsRecord(inputs);
  // The && leaves the inputs unwritten once the choice has failed.
  const bool written = RegSetValueExA(key, kValueController, 0, REG_BINARY,
                                      reinterpret_cast<const BYTE*>(&choiceRecord),
                                      sizeof choiceRecord) == ERROR_SUCCESS &&
                       RegSetValueExA(key, kValueControllerInputs, 0, REG_BINARY,
                                      reinterpret_cast<const BYTE*>(&inputsRecord),
                                      sizeof inputsRecord) == ERROR_SUCCESS;
  RegCloseKey(key);
  return written;
}

OtherControllerInputs ReadOtherControllerInputs() {
  OtherControllerInputs kept;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return kept;
  }
  BYTE bytes[sizeof(OtherControllerInputsRecord)];
  const long size = ReadBinary(key, kValueOtherControllerInputs, bytes, sizeof bytes);
  BYTE shifts[sizeof(OtherControllerShiftRecord)];
  const long shiftsSize = ReadBinary(key, kValueOtherControllerShift, shifts, sizeof shifts);
  RegCloseKey(key);
  if (size >= 0) {
    ParseOtherControllerInputs(bytes, static_cast<std::uint32_t>(size), &kept);
  }
  if (shiftsSize >= 0) {
    ParseOtherControllerShift(shifts, static_cast<std::uint32_t>(shiftsSize), &kept);
  }
  return kept;
}

bool WriteOtherControllerInputs(const OtherControllerInputs& kept) {
  const OtherControllerInputsRecord record = MakeOtherControllerInputsRecord(kept);
  const OtherControllerShiftRecord shifts = MakeOtherControllerShiftRecord(kept);
  return WriteBinary(kValueOtherControllerInputs, &record, sizeof record) &&
         WriteBinary(kValueOtherControllerShift, &shifts, sizeof shifts);
}

bool WriteControllerShift(const InputDescriptor& shift) {
  const ControllerShiftRecord record = MakeShiftRecord(shift);
  return WriteBinary(kValueControllerShift, &record, sizeof record);
}
