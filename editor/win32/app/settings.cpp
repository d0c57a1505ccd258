/*
 * Fetches one string from the machine-wide registry, opening and closing the key on each call.
 */
#include "editor/win32/app/settings.h"

#include <windows.h>

#include "common/names.h"

void ReadSettingString(const char* valueName, char* buffer, std::size_t size) {
  if (buffer == nullptr || size == 0) {
    return;
  }
  buffer[0] = '\0';
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return;
  }
  DWORD bytes = static_cast<DWORD>(size - 1);  // room for a NUL the stored value may lack
  if (RegQueryValueExA(key, valueName, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &bytes) ==
      ERROR_SUCCESS) {
    // The query has set bytes to the length read, at most size - 1, so this index stays inside the
    // buffer.
    buffer[bytes] = '\0';
  } else {
    buffer[0] = '\0';
  }
  RegCloseKey(key);
}
