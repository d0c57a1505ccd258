// An in-memory registry under the local-machine hive: keys by path, subkeys, binary values, and
// handles that must be closed. Paths are backslash-separated and compared case-insensitively.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "driver/platform.h"

class RegistryMap {
 public:
  // Creates the key and its parents. Path is relative to the local-machine hive.
  void AddKey(const std::string& path);
  void SetValue(const std::string& keyPath, const std::string& name,
                const std::vector<std::uint8_t>& data);
  void SetDword(const std::string& keyPath, const std::string& name, std::uint32_t value);

  std::uint32_t Open(RegKey parent, const char* subKey, RegKey* key);
  std::uint32_t Enum(RegKey key, std::uint32_t index, char* name, std::uint32_t nameSize);
  std::uint32_t Query(RegKey key, const char* name, void* data, std::uint32_t* size);
  std::uint32_t Close(RegKey key);

  std::size_t openHandles() const { return handles_.size(); }
  std::uint32_t opensAttempted() const { return opensAttempted_; }

 private:
  struct Key {
    std::string name;                                         // as added, for enumeration
    std::map<std::string, std::vector<std::uint8_t>> values;  // by lower-case name
  };
  static std::string Normalise(const std::string& path);
  bool ResolveHandle(RegKey key, std::string* path) const;

  std::map<std::string, Key> keys_;        // by normalised full path
  std::map<RegKey, std::string> handles_;  // open handles
  RegKey nextHandle_ = 0x100;
  std::uint32_t opensAttempted_ = 0;
};
