/*
 * Reads whole files through a handle and INI values through the private-profile functions, opening
 * the file afresh on each call and keeping no state. Paths go through SystemPath, while INI names
 * and values are converted between the ANSI code page and UTF-16 around the W functions.
 */
#include "common/win32/win32_profile_files.h"

#include <windows.h>

#include <cstdint>
#include <cstring>

#include "common/win32/file_handle.h"
#include "common/win32/own_folder.h"

namespace {

// Sharing for writing lets the open succeed while another program has the file open to write.
HANDLE OpenForReading(const std::string& path) {
  return CreateFileW(SystemPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

// True means the file was opened, not that all of it fitted: reading stops at capacity, at the end
// of the file or at an error, and bytesRead tells how much arrived.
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
  return GetFileAttributesW(SystemPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A null section asks for the section names and a null key for the key names, as a list separated
// by nulls. The text is therefore handled by length throughout.
std::size_t Win32ProfileFiles::IniReadString(const char* section, const char* key, char* buffer,
                                             std::size_t size, const std::string& path) {
  if (size == 0) {
    return 0;
  }
  // The file's text is of the ANSI code page and comes back so; only the path needs all of
  // Unicode.
  std::wstring value(size, L'\0');
  const DWORD chars =
      GetPrivateProfileStringW(section != nullptr ? WidenAnsi(section).c_str() : nullptr,
                               key != nullptr ? WidenAnsi(key).c_str() : nullptr, L"", value.data(),
                               static_cast<DWORD>(value.size()), SystemPath(path).c_str());
  const std::string text = NarrowToAnsi(std::wstring_view(value.data(), chars));
  // In a double-byte code page the text can outgrow its UTF-16 count: with size 8, seven
  // characters may become 14 bytes, of which 7 are kept, leaving room for the terminator.
  const std::size_t length = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
  return length;
}

// Unlike in IniReadString, section and key must not be null.
int Win32ProfileFiles::IniReadInt(const char* section, const char* key, int fallback,
                                  const std::string& path) {
  return static_cast<int>(GetPrivateProfileIntW(WidenAnsi(section).c_str(), WidenAnsi(key).c_str(),
                                                fallback, SystemPath(path).c_str()));
}
