#include "common/win32/settings_reader.h"

#include <windows.h>

#include <cstring>

#include "common/names.h"

namespace {

void ReadLanguage(HKEY key, Settings& settings) {
  DWORD type = 0;
  DWORD value = 0;
  DWORD size = sizeof value;
  if (RegQueryValueExA(key, kValueLanguage, nullptr, &type, reinterpret_cast<BYTE*>(&value),
                       &size) == ERROR_SUCCESS &&
      type == REG_DWORD && size == sizeof value) {
    settings.language = value;
  }
}

void ReadPath(HKEY key, Settings& settings) {
  DWORD type = 0;
  char raw[kSettingsPathChars + 2] = {};  // room for a NUL the stored value may lack
  DWORD size = kSettingsPathChars + 1;
  if (RegQueryValueExA(key, kValuePath, nullptr, &type, reinterpret_cast<BYTE*>(raw), &size) !=
          ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ)) {
    return;
  }
  raw[size] = '\0';
  if (std::strlen(raw) > static_cast<std::size_t>(kSettingsPathChars)) {
    return;
  }
  if (type == REG_SZ) {
    std::memcpy(settings.path, raw, sizeof settings.path);
    settings.pathFound = true;
    return;
  }
  char expanded[kSettingsPathChars + 1] = {};
  const DWORD needed = ExpandEnvironmentStringsA(raw, expanded, sizeof expanded);
  if (needed == 0 || needed > sizeof expanded) {
    return;  // does not fit: as if missing
  }
  std::memcpy(settings.path, expanded, sizeof settings.path);
  settings.pathFound = true;
}

}  // namespace

Settings ReadSettings() {
  Settings settings;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return settings;
  }
  ReadLanguage(key, settings);
  ReadPath(key, settings);
  RegCloseKey(key);
  return settings;
}
