/*
 * Registry calls are served from a fixed table, slots_, and a RegKey is a slot's index plus one,
 * which keeps 0 free as an invalid key. Open fills a slot, Enum and Query reach its handle through
 * Find, and Close empties it; the destructor closes what is left. Results are Win32 error codes.
 */
#include "driverhost/win32/win32_registry.h"

#include <string>

Win32Registry::~Win32Registry() {
  for (HKEY& key : slots_) {
    if (key != nullptr) {
      RegCloseKey(key);
    }
    key = nullptr;
  }
}

// Key 1 gives slots_[0]; an empty slot gives nullptr, which callers report as an invalid handle.
HKEY Win32Registry::Find(RegKey key) const {
  if (key == kHkeyLocalMachine) {
    return HKEY_LOCAL_MACHINE;
  }
  if (key == 0 || key > kSlots) {
    return nullptr;
  }
  return slots_[key - 1];
}

std::uint32_t Win32Registry::Open(RegKey parent, const char* subKey, RegKey* key) {
  const HKEY from = Find(parent);
  if (from == nullptr || subKey == nullptr || key == nullptr) {
    return ERROR_INVALID_HANDLE;
  }
  // The lowest free slot is taken, so once key 2 is closed, the next Open may return 2 again.
  int slot = 0;
  while (slot < kSlots && slots_[slot] != nullptr) {
    ++slot;
  }
  if (slot == kSlots) {
    return ERROR_TOO_MANY_OPEN_FILES;
  }
  // The driver names its keys with a closing backslash, which RegOpenKeyEx does not take.
  std::string path(subKey);
  while (!path.empty() && path.back() == '\\') {
    path.pop_back();
  }
  HKEY opened = nullptr;
  const LONG result = RegOpenKeyExA(from, path.c_str(), 0, KEY_READ, &opened);
  if (result != ERROR_SUCCESS) {
    return static_cast<std::uint32_t>(result);
  }
  // Filled only after success, so a failed open uses up no slot.
  slots_[slot] = opened;
  *key = static_cast<RegKey>(slot + 1);
  return kRegSuccess;
}

std::uint32_t Win32Registry::Enum(RegKey key, std::uint32_t index, char* name,
                                  std::uint32_t nameSize) {
  const HKEY from = Find(key);
  if (from == nullptr) {
    return ERROR_INVALID_HANDLE;
  }
  return static_cast<std::uint32_t>(RegEnumKeyA(from, index, name, nameSize));
}

std::uint32_t Win32Registry::Query(RegKey key, const char* name, void* data, std::uint32_t* size) {
  const HKEY from = Find(key);
  if (from == nullptr || size == nullptr) {
    return ERROR_INVALID_HANDLE;
  }
  // The buffer's size goes in and the value's size comes out; on failure, a too small buffer
  // included, the caller's size stays unchanged.
  DWORD bytes = *size;
  const LONG result =
      RegQueryValueExA(from, name, nullptr, nullptr, static_cast<BYTE*>(data), &bytes);
  if (result == ERROR_SUCCESS) {
    *size = bytes;
  }
  return static_cast<std::uint32_t>(result);
}

std::uint32_t Win32Registry::Close(RegKey key) {
  if (key == kHkeyLocalMachine) {
    return kRegSuccess;
  }
  if (key == 0 || key > kSlots || slots_[key - 1] == nullptr) {
    return ERROR_INVALID_HANDLE;
  }
  const LONG result = RegCloseKey(slots_[key - 1]);
  // Emptied whatever RegCloseKey returned, so a second Close gets ERROR_INVALID_HANDLE.
  slots_[key - 1] = nullptr;
  return static_cast<std::uint32_t>(result);
}
