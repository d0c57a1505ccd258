#include "common/win32/session_key.h"

#include <string>

HKEY CreateSessionKey(HKEY root, const char* path, REGSAM access) {
  const std::string whole = path;
  const std::size_t split = whole.rfind('\\');
  if (split == std::string::npos || split == 0 || split + 1 == whole.size()) {
    return nullptr;
  }
  HKEY parent = nullptr;
  if (RegCreateKeyExA(root, whole.substr(0, split).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_CREATE_SUB_KEY, nullptr, &parent, nullptr) != ERROR_SUCCESS) {
    return nullptr;
  }
  HKEY key = nullptr;
  const LSTATUS made = RegCreateKeyExA(parent, whole.substr(split + 1).c_str(), 0, nullptr,
                                       REG_OPTION_VOLATILE, access, nullptr, &key, nullptr);
  RegCloseKey(parent);
  return made == ERROR_SUCCESS ? key : nullptr;
}
