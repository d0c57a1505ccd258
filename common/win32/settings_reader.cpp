/*
 * Reads the machine-wide language into a Settings that starts with its defaults, so a missing key
 * or unusable value leaves 0.
 */
#include "common/win32/settings_reader.h"

#include <windows.h>

#include "common/names.h"

namespace {

void ReadLanguage(HKEY key, Settings& settings) {
  DWORD type = 0;
  DWORD value = 0;
  DWORD size = sizeof value;
  // Size alone would not do: the string "123" with its terminator also fills 4 bytes.
  if (RegQueryValueExA(key, kValueLanguage, nullptr, &type, reinterpret_cast<BYTE*>(&value),
                       &size) == ERROR_SUCCESS &&
      type == REG_DWORD && size == sizeof value) {
    settings.language = value;
  }
}

}  // namespace

Settings ReadSettings() {
  Settings settings;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return settings;
  }
  ReadLanguage(key, settings);
  RegCloseKey(key);
  return settings;
}
