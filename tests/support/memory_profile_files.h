// Profile files and the game index kept in memory, read as the system reads them; files can be
// made unreadable, and every read is counted.
#pragma once

#include <map>
#include <set>
#include <string>

#include "common/profiles/profile_source.h"

using MemoryFiles = std::map<std::string, std::string>;  // path -> content

// Reads of files kept in memory, as the system reads them: false when the file (or for the INI
// value, its section or key) is missing.
bool ReadMemoryFile(const MemoryFiles& files, const std::string& path, void* buffer,
                    std::size_t capacity, std::size_t& bytesRead);
bool ReadMemoryIni(const MemoryFiles& files, const char* section, const char* key,
                   const std::string& path, std::string& value);

class MemoryProfileFiles final : public ProfileSource {
 public:
  MemoryFiles files;
  std::set<std::string> unreadable;  // there, but cannot be opened
  int reads = 0;                     // files opened or INI values read

  bool ReadWholeFile(const std::string& path, void* buffer, std::size_t capacity,
                     std::size_t& bytesRead) override;
  bool FileReadable(const std::string& path) override;
  bool FileExists(const std::string& path) override { return files.count(path) != 0; }
  std::size_t IniReadString(const char* section, const char* key, char* buffer, std::size_t size,
                            const std::string& path) override;
  int IniReadInt(const char* section, const char* key, int fallback,
                 const std::string& path) override;

 private:
  // The INI value; false when the file, section or key is missing or the file cannot be read.
  bool Lookup(const char* section, const char* key, const std::string& path, std::string& value);
};
