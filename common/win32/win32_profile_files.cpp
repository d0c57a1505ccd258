#include "common/win32/win32_profile_files.h"

#include <windows.h>

#include <cstdint>

#include "common/win32/file_handle.h"

namespace {

HANDLE OpenForReading(const std::string& path) {
  return CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

bool Win32ProfileFiles::ReadWholeFile(const std::string& path, void* buffer, std::size_t capacity,
                                      std::size_t& bytesRead) {
  bytesRead = 0;
  FileHandle file(OpenForReading(path));
  if (!file.valid()) {
    return false;
  }
  auto* out = static_cast<std::uint8_t*>(buffer);
  while (bytesRead < capacity) {
    DWORD got = 0;
    if (!::ReadFile(file.get(), out + bytesRead, static_cast<DWORD>(capacity - bytesRead), &got,
                    nullptr) ||
        got == 0) {
      break;
    }
    bytesRead += got;
  }
  return true;
}

bool Win32ProfileFiles::FileReadable(const std::string& path) {
  FileHandle file(OpenForReading(path));
  return file.valid();
}

bool Win32ProfileFiles::FileExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::size_t Win32ProfileFiles::IniReadString(const char* section, const char* key, char* buffer,
                                             std::size_t size, const std::string& path) {
  return GetPrivateProfileStringA(section, key, "", buffer, static_cast<DWORD>(size), path.c_str());
}

int Win32ProfileFiles::IniReadInt(const char* section, const char* key, int fallback,
                                  const std::string& path) {
  return static_cast<int>(GetPrivateProfileIntA(section, key, fallback, path.c_str()));
}
