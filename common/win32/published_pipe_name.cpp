#include "common/win32/published_pipe_name.h"

#include <windows.h>
#include <bcrypt.h>

#include "common/driver_pipe_name.h"
#include "common/win32/session_key.h"

namespace {

constexpr DWORD kMaxNameBytes = 128;

}  // namespace

std::string ReadPublishedPipeName(std::uint32_t session) {
  char value[kMaxNameBytes] = {};
  // One byte is held back for the terminator added below, as a registry string may be stored
  // without one. A value over 127 bytes fails the query and reads as none.
  DWORD size = sizeof value - 1;
  DWORD type = 0;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kPublishedPipeKey, 0, KEY_QUERY_VALUE, &key) !=
      ERROR_SUCCESS) {
    return {};
  }
  const LSTATUS read = RegQueryValueExA(key, std::to_string(session).c_str(), nullptr, &type,
                                        reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(key);
  if (read != ERROR_SUCCESS || type != REG_SZ) {
    return {};
  }
  value[size < sizeof value ? size : sizeof value - 1] = '\0';
  return value;
}

bool PublishPipeName(std::uint32_t session, const std::string& name) {
  // Gone at sign-out with the host; the settings key above it stays.
  HKEY key = CreateSessionKey(HKEY_CURRENT_USER, kPublishedPipeKey, KEY_SET_VALUE);
  if (key == nullptr) {
    return false;
  }
  const bool written = RegSetValueExA(key, std::to_string(session).c_str(), 0, REG_SZ,
                                      reinterpret_cast<const BYTE*>(name.c_str()),
                                      static_cast<DWORD>(name.size() + 1)) == ERROR_SUCCESS;
  RegCloseKey(key);
  return written;
}

void WithdrawPipeName(std::uint32_t session, const std::string& name) {
  // A missing value reads as empty, so it differs from `name` and also ends here.
  if (!name.empty() && ReadPublishedPipeName(session) != name) {
    return;
  }
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kPublishedPipeKey, 0, KEY_SET_VALUE, &key) ==
      ERROR_SUCCESS) {
    RegDeleteValueA(key, std::to_string(session).c_str());
    RegCloseKey(key);
  }
}

bool RandomPipeName(std::uint32_t session, std::string* name) {
  std::uint8_t suffix[kPipeSuffixBytes] = {};
  // The null algorithm handle is valid only together with this flag. On failure `*name` is left
  // untouched.
  if (!BCRYPT_SUCCESS(
          BCryptGenRandom(nullptr, suffix, sizeof suffix, BCRYPT_USE_SYSTEM_PREFERRED_RNG))) {
    return false;
  }
  *name = DriverPipeNameWithSuffix(session, suffix);
  return true;
}
