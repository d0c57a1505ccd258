// The game index and the profiles read from disk: whole files, and INI values through the
// system's private-profile functions. The editor's and the agent's platforms both read this way.
// Paths are the cores' (common/win32/own_folder.h SystemPath): the installation folder may hold
// any characters.
#pragma once

#include "common/profiles/profile_source.h"

class Win32ProfileFiles final : public ProfileSource {
 public:
  bool ReadWholeFile(const std::string& path, void* buffer, std::size_t capacity,
                     std::size_t& bytesRead) override;
  bool FileReadable(const std::string& path) override;
  bool FileExists(const std::string& path) override;
  std::size_t IniReadString(const char* section, const char* key, char* buffer, std::size_t size,
                            const std::string& path) override;
  int IniReadInt(const char* section, const char* key, int fallback,
                 const std::string& path) override;
};
