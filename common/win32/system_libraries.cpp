#include "common/win32/system_libraries.h"

#include <cwchar>

namespace {

using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);

// Looked up, not imported: a program importing it would not start on a Windows 7 without it.
SetDefaultDllDirectoriesFunction FindSetDefaultDllDirectories() {
  HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  if (kernel == nullptr) {
    return nullptr;
  }
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): a system function by name
  return reinterpret_cast<SetDefaultDllDirectoriesFunction>(
      reinterpret_cast<void*>(GetProcAddress(kernel, "SetDefaultDllDirectories")));
}

// The LOAD_LIBRARY_SEARCH_* flags came with SetDefaultDllDirectories; a system without it answers
// them with ERROR_INVALID_PARAMETER.
bool HasSearchFlags() {
  static const bool has = FindSetDefaultDllDirectories() != nullptr;
  return has;
}

}  // namespace

bool RestrictLibrarySearch() {
  const SetDefaultDllDirectoriesFunction set = FindSetDefaultDllDirectories();
  if (set != nullptr && set(LOAD_LIBRARY_SEARCH_SYSTEM32) != FALSE) {
    return true;
  }
  SetDllDirectoryW(L"");
  return false;
}

HMODULE LoadSystemLibrary(const wchar_t* name) {
  if (HasSearchFlags()) {
    return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  }
  // By its full name; the altered search takes its dependencies from its own folder first.
  wchar_t path[MAX_PATH];
  const UINT folder = GetSystemDirectoryW(path, MAX_PATH);
  const std::size_t length = std::wcslen(name);
  if (folder == 0 || folder + 1 + length >= MAX_PATH) {
    return nullptr;
  }
  path[folder] = L'\\';
  std::wmemcpy(path + folder + 1, name, length + 1);
  return LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}
