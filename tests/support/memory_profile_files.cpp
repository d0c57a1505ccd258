/*
 * Serves profile reads from a map of path to content. The free functions do the plain reading; the
 * class methods add the read count and the unreadable set around them, with both INI readers going
 * through Lookup so that each value read counts once.
 */
#include "tests/support/memory_profile_files.h"

#include <algorithm>
#include <cstring>

#include "tests/support/ini_text.h"

bool ReadMemoryFile(const MemoryFiles& files, const std::string& path, void* buffer,
                    std::size_t capacity, std::size_t& bytesRead) {
  bytesRead = 0;
  const auto file = files.find(path);
  if (file == files.end()) {
    return false;
  }
  // A file larger than the buffer is cut to capacity and still counts as a success, so the caller
  // learns the length only from bytesRead.
  bytesRead = std::min(capacity, file->second.size());
  std::memcpy(buffer, file->second.data(), bytesRead);
  return true;
}

bool ReadMemoryIni(const MemoryFiles& files, const char* section, const char* key,
                   const std::string& path, std::string& value) {
  const auto file = files.find(path);
  return file != files.end() && IniLookup(file->second, section, key, value);
}

bool MemoryProfileFiles::ReadWholeFile(const std::string& path, void* buffer, std::size_t capacity,
                                       std::size_t& bytesRead) {
  // Counted before any check, so failed reads are included.
  ++reads;
  // Cleared here as well, since an unreadable path never reaches ReadMemoryFile.
  bytesRead = 0;
  return unreadable.count(path) == 0 && ReadMemoryFile(files, path, buffer, capacity, bytesRead);
}

bool MemoryProfileFiles::FileReadable(const std::string& path) {
  ++reads;
  return files.count(path) != 0 && unreadable.count(path) == 0;
}

bool MemoryProfileFiles::Lookup(const char* section, const char* key, const std::string& path,
                                std::string& value) {
  ++reads;
  return unreadable.count(path) == 0 && ReadMemoryIni(files, section, key, path, value);
}

std::size_t MemoryProfileFiles::IniReadString(const char* section, const char* key, char* buffer,
                                              std::size_t size, const std::string& path) {
  std::string value;
  // The result can be ignored: a failed lookup leaves value empty, so the buffer receives just the
  // NUL and 0 is returned.
  Lookup(section, key, path, value);
  return CopyIniString(value, buffer, size);
}

int MemoryProfileFiles::IniReadInt(const char* section, const char* key, int fallback,
                                   const std::string& path) {
  std::string value;
  // Unlike the string read, found is passed on, and a failed lookup yields the fallback.
  const bool found = Lookup(section, key, path, value);
  return IniNumber(found, value, fallback);
}
