/*
 * Keeps the whole key tree flat, in one sorted map from normalised full path to key, so parent and
 * child are related only by path prefix. AddKey and SetValue fill the map. Open turns a path into
 * a handle, and Enum and Query turn the handle back into a path through ResolveHandle before they
 * search. The hive itself is the empty path behind a fixed handle that is never stored among the
 * open ones.
 */
#include "driver/sim/registry_map.h"

#include <cctype>
#include <cstring>

// Both storing and looking up go through here, for key paths and value names alike, so the two
// sides match. "\Soft\\Foo\" becomes "soft\foo".
std::string RegistryMap::Normalise(const std::string& path) {
  std::string out;
  for (char ch : path) {
    if (ch == '\\' && (out.empty() || out.back() == '\\')) {
      continue;  // no empty components
    }
    // std::tolower is undefined for a negative char, hence the unsigned cast.
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  }
  while (!out.empty() && out.back() == '\\') {
    out.pop_back();
  }
  return out;
}

// Walks the path one component at a time and adds a key for each prefix: "A\B" adds "a", then
// "a\b". Adding an existing key leaves its values alone.
void RegistryMap::AddKey(const std::string& path) {
  std::string partial;
  std::string original;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('\\', start);
    if (end == std::string::npos) {
      end = path.size();
    }
    const std::string component = path.substr(start, end - start);
    if (!component.empty()) {
      original = component;
      partial += partial.empty() ? component : "\\" + component;
      Key& key = keys_[Normalise(partial)];
      // A key just made by the lookup has no name yet. One already there keeps the spelling it was
      // first added with.
      if (key.name.empty()) {
        key.name = original;
      }
    }
    start = end + 1;
  }
}

void RegistryMap::SetValue(const std::string& keyPath, const std::string& name,
                           const std::vector<std::uint8_t>& data) {
  AddKey(keyPath);
  keys_[Normalise(keyPath)].values[Normalise(name)] = data;
}

void RegistryMap::SetDword(const std::string& keyPath, const std::string& name,
                           std::uint32_t value) {
  // Low byte first, as a Windows DWORD is stored: 0x12345678 becomes 78 56 34 12.
  SetValue(keyPath, name,
           {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)});
}

bool RegistryMap::ResolveHandle(RegKey key, std::string* path) const {
  if (key == kHkeyLocalMachine) {
    path->clear();
    return true;
  }
  const auto it = handles_.find(key);
  if (it == handles_.end()) {
    return false;
  }
  *path = it->second;
  return true;
}

std::uint32_t RegistryMap::Open(RegKey parent, const char* subKey, RegKey* key) {
  ++opensAttempted_;
  std::string path;
  if (key == nullptr || !ResolveHandle(parent, &path)) {
    return kRegFileNotFound;
  }
  // Under the hive the parent path is empty and the joined path starts with a backslash, which
  // Normalise drops.
  const std::string full = Normalise(path + "\\" + (subKey != nullptr ? subKey : ""));
  if (keys_.find(full) == keys_.end()) {
    return kRegFileNotFound;
  }
  const RegKey handle = nextHandle_++;
  handles_[handle] = full;
  *key = handle;
  return kRegSuccess;
}

std::uint32_t RegistryMap::Enum(RegKey key, std::uint32_t index, char* name,
                                std::uint32_t nameSize) {
  std::string path;
  if (!ResolveHandle(key, &path)) {
    return kRegFileNotFound;
  }
  const std::string prefix = path.empty() ? "" : path + "\\";
  std::uint32_t seen = 0;
  for (const auto& [full, entry] : keys_) {
    // With the prefix "a\", "a\b" passes, "a\b\c" is too deep, and "a" itself is too short.
    if (full.size() <= prefix.size() || full.compare(0, prefix.size(), prefix) != 0 ||
        full.find('\\', prefix.size()) != std::string::npos) {
      continue;  // not a direct subkey
    }
    // The index counts direct subkeys in map order and each call counts from the start, so adding
    // a key between calls can shift the later indexes.
    if (seen++ != index) {
      continue;
    }
    if (name == nullptr || entry.name.size() + 1 > nameSize) {
      return kRegMoreData;
    }
    std::memcpy(name, entry.name.c_str(), entry.name.size() + 1);
    return kRegSuccess;
  }
  return kRegNoMoreItems;
}

// `*size` is the buffer's capacity on entry and the value's length on return. A four-byte value
// asked for with a two-byte buffer sets it to 4, copies nothing and returns kRegMoreData; a null
// `data` asks for the length in the same way.
std::uint32_t RegistryMap::Query(RegKey key, const char* name, void* data, std::uint32_t* size) {
  std::string path;
  if (size == nullptr || !ResolveHandle(key, &path)) {
    return kRegFileNotFound;
  }
  const auto keyIt = keys_.find(path);
  if (keyIt == keys_.end()) {
    return kRegFileNotFound;
  }
  const auto valueIt = keyIt->second.values.find(Normalise(name != nullptr ? name : ""));
  if (valueIt == keyIt->second.values.end()) {
    return kRegFileNotFound;
  }
  const std::vector<std::uint8_t>& value = valueIt->second;
  if (data == nullptr || value.size() > *size) {
    *size = static_cast<std::uint32_t>(value.size());
    return kRegMoreData;
  }
  // An empty vector's data() may be null, which memcpy must not be given even for zero bytes.
  if (!value.empty()) {
    std::memcpy(data, value.data(), value.size());
  }
  *size = static_cast<std::uint32_t>(value.size());
  return kRegSuccess;
}

std::uint32_t RegistryMap::Close(RegKey key) {
  // The hive's handle was never opened, so closing it leaves openHandles unchanged.
  if (key == kHkeyLocalMachine) {
    return kRegSuccess;
  }
  return handles_.erase(key) != 0 ? kRegSuccess : kRegFileNotFound;
}
