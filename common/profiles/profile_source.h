// The file reading that the game index and the profiles need: whole files and private-profile
// (INI) values. The editor's platform and the agent's platform provide it; tests keep files in
// memory.
#pragma once

#include <cstddef>
#include <string>

class ProfileSource {
 public:
  virtual ~ProfileSource() = default;

  // Paths are full paths with backslashes.
  // Opens an existing file for reading (sharing read and write) and reads up to `capacity` bytes.
  // False when the file cannot be opened.
  virtual bool ReadWholeFile(const std::string& path, void* buffer, std::size_t capacity,
                             std::size_t& bytesRead) = 0;
  virtual bool FileReadable(const std::string& path) = 0;
  // True when the file is there, whether or not it can be read.
  virtual bool FileExists(const std::string& path) = 0;

  // A missing key reads as the empty text or the fallback. IniReadString copies at most size - 1
  // characters and a NUL; it returns the length copied.
  virtual std::size_t IniReadString(const char* section, const char* key, char* buffer,
                                    std::size_t size, const std::string& path) = 0;
  virtual int IniReadInt(const char* section, const char* key, int fallback,
                         const std::string& path) = 0;
};

// Where no profile files exist: every read fails, every value is missing.
class NoProfileFiles final : public ProfileSource {
 public:
  bool ReadWholeFile(const std::string&, void*, std::size_t, std::size_t& bytesRead) override {
    bytesRead = 0;
    return false;
  }
  bool FileReadable(const std::string&) override { return false; }
  bool FileExists(const std::string&) override { return false; }
  std::size_t IniReadString(const char*, const char*, char* buffer, std::size_t size,
                            const std::string&) override {
    if (size > 0) {
      buffer[0] = '\0';
    }
    return 0;
  }
  int IniReadInt(const char*, const char*, int fallback, const std::string&) override {
    return fallback;
  }
};
