#include "tests/editor/store/fake_editor_platform.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "common/names.h"

namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) {
    return "";
  }
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('\\');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

}  // namespace

std::vector<FakeEditorPlatform::Section> FakeEditorPlatform::Parse(const std::string& text) {
  std::vector<Section> sections;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    line = Trim(line);
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      sections.push_back({line.substr(1, line.size() - 2), {}});
    } else if (const auto eq = line.find('='); eq != std::string::npos && !sections.empty()) {
      sections.back().keys.emplace_back(Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)));
    }
  }
  return sections;
}

std::string FakeEditorPlatform::Render(const std::vector<Section>& sections) {
  std::string text;
  for (const Section& s : sections) {
    text.append("[").append(s.name).append("]\r\n");
    for (const auto& [key, value] : s.keys) {
      text.append(key).append("=").append(value).append("\r\n");
    }
  }
  return text;
}

bool FakeEditorPlatform::CanCreate(const std::string& path) const {
  return locked.count(path) == 0 && folders.count(FolderOf(path)) != 0;
}

bool FakeEditorPlatform::DiskTakesAWrite() {
  if (writesLeft == 0) {
    return false;
  }
  if (writesLeft > 0) {
    --writesLeft;
  }
  return true;
}

std::vector<std::string> FakeEditorPlatform::IniKeys(const std::string& path,
                                                     const std::string& section) const {
  std::vector<std::string> keys;
  const auto file = files.find(path);
  if (file == files.end()) {
    return keys;
  }
  for (const Section& s : Parse(file->second)) {
    if (!SameIgnoringCase(s.name, section)) {
      continue;
    }
    for (const auto& kv : s.keys) {
      keys.push_back(kv.first);
    }
  }
  return keys;
}

std::vector<std::string> FakeEditorPlatform::IniSections(const std::string& path) const {
  std::vector<std::string> names;
  const auto file = files.find(path);
  if (file == files.end()) {
    return names;
  }
  for (const Section& s : Parse(file->second)) {
    names.push_back(s.name);
  }
  return names;
}

std::string FakeEditorPlatform::RegistryName(const char* keyPath, const char* valueName) {
  return std::string(keyPath) + "\\" + valueName;
}

void FakeEditorPlatform::SetRegistryString(const char* valueName, const std::string& text) {
  std::vector<std::uint8_t> data(text.begin(), text.end());
  data.push_back(0);
  registry[RegistryName(kSettingsKey, valueName)] = data;
}

bool FakeEditorPlatform::HasRegistryValue(const char* valueName) const {
  return registry.count(RegistryName(kSettingsKey, valueName)) != 0;
}

std::vector<std::uint8_t> FakeEditorPlatform::RegistryValue(const char* valueName) const {
  const auto it = registry.find(RegistryName(kSettingsKey, valueName));
  return it == registry.end() ? std::vector<std::uint8_t>{} : it->second;
}

bool FakeEditorPlatform::ReadWholeFile(const std::string& path, void* buffer, std::size_t capacity,
                                       std::size_t& bytesRead) {
  bytesRead = 0;
  const auto file = files.find(path);
  if (file == files.end()) {
    return false;
  }
  bytesRead = std::min(capacity, file->second.size());
  std::memcpy(buffer, file->second.data(), bytesRead);
  return true;
}

bool FakeEditorPlatform::WriteWholeFile(const std::string& path, const void* data,
                                        std::size_t size) {
  if (!CanCreate(path)) {
    return false;
  }
  // Created or truncated first; a full disk then takes none of the bytes.
  files[path].clear();
  if (!DiskTakesAWrite()) {
    return false;
  }
  files[path].assign(static_cast<const char*>(data), size);
  return true;
}

bool FakeEditorPlatform::MoveOver(const std::string& from, const std::string& to) {
  const auto file = files.find(from);
  if (file == files.end() || locked.count(to) != 0 || folders.count(FolderOf(to)) == 0) {
    return false;
  }
  files[to] = file->second;
  files.erase(from);
  return true;
}

bool FakeEditorPlatform::RemoveFile(const std::string& path) {
  return locked.count(path) == 0 && files.erase(path) != 0;
}

bool FakeEditorPlatform::FileReadable(const std::string& path) {
  return files.count(path) != 0;
}

bool FakeEditorPlatform::IniValue(const char* section, const char* key, const std::string& path,
                                  std::string& value) const {
  const auto file = files.find(path);
  if (file == files.end()) {
    return false;
  }
  for (const Section& s : Parse(file->second)) {
    if (!SameIgnoringCase(s.name, section)) {
      continue;
    }
    for (const auto& [k, v] : s.keys) {
      if (SameIgnoringCase(k, key)) {
        value = v;
        return true;
      }
    }
  }
  return false;
}

std::size_t FakeEditorPlatform::IniReadString(const char* section, const char* key, char* buffer,
                                              std::size_t size, const std::string& path) {
  std::string text;
  IniValue(section, key, path, text);
  const std::size_t n = std::min(text.size(), size - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return n;
}

int FakeEditorPlatform::IniReadInt(const char* section, const char* key, int fallback,
                                   const std::string& path) {
  std::string value;
  if (!IniValue(section, key, path, value) || value.empty()) {
    return fallback;
  }
  return static_cast<int>(std::strtol(value.c_str(), nullptr, 10));
}

bool FakeEditorPlatform::IniWriteString(const char* section, const char* key, const char* value,
                                        const std::string& path) {
  if (!CanCreate(path) || !DiskTakesAWrite()) {
    return false;
  }
  std::vector<Section> sections = Parse(files[path]);
  auto s = std::find_if(sections.begin(), sections.end(),
                        [&](const Section& x) { return SameIgnoringCase(x.name, section); });
  if (s == sections.end()) {
    s = sections.insert(sections.end(), Section{section, {}});
  }
  auto k = std::find_if(s->keys.begin(), s->keys.end(),
                        [&](const auto& kv) { return SameIgnoringCase(kv.first, key); });
  if (k == s->keys.end()) {
    s->keys.emplace_back(key, value);
  } else {
    k->second = value;
  }
  files[path] = Render(sections);
  return true;
}

bool FakeEditorPlatform::IniDeleteSection(const char* section, const std::string& path) {
  const auto file = files.find(path);
  if (file == files.end()) {
    return true;
  }
  std::vector<Section> sections = Parse(file->second);
  std::erase_if(sections, [&](const Section& x) { return SameIgnoringCase(x.name, section); });
  file->second = Render(sections);
  return true;
}

bool FakeEditorPlatform::IniFlush(const std::string&) {
  return true;
}

long FakeEditorPlatform::ReadRegistryValue(RegistryRoot, const char* keyPath, const char* valueName,
                                           void* buffer, std::size_t size) {
  const auto value = registry.find(RegistryName(keyPath, valueName));
  if (value == registry.end()) {
    return 2;  // the system's ERROR_FILE_NOT_FOUND
  }
  if (value->second.size() > size) {
    return kRegistryMoreData;
  }
  std::memcpy(buffer, value->second.data(), value->second.size());
  return 0;
}

long FakeEditorPlatform::WriteRegistryString(RegistryRoot, const char* keyPath,
                                             const char* valueName, const char* text) {
  if (registryWriteError != 0) {
    return registryWriteError;
  }
  registry[RegistryName(keyPath, valueName)].assign(text, text + std::strlen(text) + 1);
  return 0;
}

long FakeEditorPlatform::WriteRegistryBinary(RegistryRoot, const char* keyPath,
                                             const char* valueName, const void* data,
                                             std::size_t size) {
  if (registryWriteError != 0) {
    return registryWriteError;
  }
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  registry[RegistryName(keyPath, valueName)].assign(bytes, bytes + size);
  return 0;
}

std::string FakeEditorPlatform::LoadText(int baseId) {
  const auto text = texts.find(baseId);
  return text == texts.end() ? "" : text->second;
}

void FakeEditorPlatform::ShowMessage(const std::string& text, const std::string& caption,
                                     MessageIcon icon) {
  messages.push_back({text, caption, icon});
}

WindowRef FakeEditorPlatform::FindWindowByClass(const char* className) {
  const auto window = windows.find(className);
  return window == windows.end() ? 0 : window->second;
}

bool FakeEditorPlatform::PostToWindow(WindowRef window, unsigned message, std::uintptr_t wParam,
                                      std::intptr_t lParam) {
  posts.push_back({window, message, wParam, lParam});
  return true;
}
