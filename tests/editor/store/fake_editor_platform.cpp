/*
 * Carries out the editor's file, INI, registry, window and message calls on plain maps and vectors
 * that tests fill and inspect directly. Files are whole strings, and an INI write parses the
 * stored text, changes it and renders it back, so a test can compare exact bytes. Faults come from
 * shared state: locked and folders decide which paths may be written, writesLeft runs out like a
 * full disk, and registryWriteError makes registry writes fail.
 */
#include "tests/editor/store/fake_editor_platform.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "common/names.h"
#include "tests/support/ini_text.h"

namespace {

// Only backslashes separate folders: "C:\a\b.dat" gives "C:\a". A bare file name gives an empty
// folder, which must itself be in folders before such a file can be created.
std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('\\');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

}  // namespace

bool FakeEditorPlatform::CanCreate(const std::string& path) const {
  return locked.count(path) == 0 && folders.count(FolderOf(path)) != 0;
}

// Each successful call uses up one write, so callers ask once per write and after their permission
// checks. With writesLeft at 2, two calls succeed and the third fails; a negative count is never
// reduced and never runs out.
bool FakeEditorPlatform::DiskTakesAWrite() {
  if (writesLeft == 0) {
    return false;
  }
  if (writesLeft > 0) {
    --writesLeft;
  }
  return true;
}

// Sections whose names differ only in case all add their keys, so a section written twice shows up
// as repeated keys.
std::vector<std::string> FakeEditorPlatform::IniKeys(const std::string& path,
                                                     const std::string& section) const {
  std::vector<std::string> keys;
  const auto file = files.find(path);
  if (file == files.end()) {
    return keys;
  }
  for (const IniSection& s : ParseIni(file->second)) {
    if (!SameTextIgnoringCase(s.name, section)) {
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
  for (const IniSection& s : ParseIni(file->second)) {
    names.push_back(s.name);
  }
  return names;
}

// The joined name is an exact map key, so registry names are case-sensitive here, unlike INI
// sections and keys.
std::string FakeEditorPlatform::RegistryName(RegistryRoot root, const char* keyPath,
                                             const char* valueName) {
  return std::string(root == RegistryRoot::kCurrentUser ? "HKCU\\" : "HKLM\\") + keyPath + "\\" +
         valueName;
}

// Stores the value directly, so a test can set it up even while registryWriteError is on. The
// added null matches what WriteRegistryString stores.
void FakeEditorPlatform::SetRegistryString(const char* valueName, const std::string& text,
                                           RegistryRoot root) {
  std::vector<std::uint8_t> data(text.begin(), text.end());
  data.push_back(0);
  registry[RegistryName(root, kSettingsKey, valueName)] = data;
}

bool FakeEditorPlatform::HasRegistryValue(const char* valueName, RegistryRoot root) const {
  return registry.count(RegistryName(root, kSettingsKey, valueName)) != 0;
}

// A missing value and an empty one both come back empty; HasRegistryValue tells them apart.
std::vector<std::uint8_t> FakeEditorPlatform::RegistryValue(const char* valueName,
                                                            RegistryRoot root) const {
  const auto it = registry.find(RegistryName(root, kSettingsKey, valueName));
  return it == registry.end() ? std::vector<std::uint8_t>{} : it->second;
}

bool FakeEditorPlatform::ReadWholeFile(const std::string& path, void* buffer, std::size_t capacity,
                                       std::size_t& bytesRead) {
  return ReadMemoryFile(files, path, buffer, capacity, bytesRead);
}

// An existing file needs only to be unlocked, even if its folder is not in folders. This lets a
// test act as a user who may change a file but not create one beside it.
bool FakeEditorPlatform::WriteWholeFile(const std::string& path, const void* data,
                                        std::size_t size) {
  // A file there may be changed where no new one may be created.
  if (files.count(path) == 0 ? !CanCreate(path) : locked.count(path) != 0) {
    return false;
  }
  // Created or truncated first; a full disk then takes none of the bytes.
  files[path].clear();
  // Failing here leaves the file empty with its old text gone, so a caller that must keep the old
  // text has to write somewhere else first.
  if (!DiskTakesAWrite()) {
    return false;
  }
  files[path].assign(static_cast<const char*>(data), size);
  return true;
}

// Replaces an existing target and takes nothing from writesLeft. The target's folder must be in
// folders even when the target already exists, so a move can fail where rewriting in place works.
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

std::size_t FakeEditorPlatform::IniReadString(const char* section, const char* key, char* buffer,
                                              std::size_t size, const std::string& path) {
  std::string text;
  ReadMemoryIni(files, section, key, path, text);
  return CopyIniString(text, buffer, size);
}

int FakeEditorPlatform::IniReadInt(const char* section, const char* key, int fallback,
                                   const std::string& path) {
  std::string value;
  return IniNumber(ReadMemoryIni(files, section, key, path, value), value, fallback);
}

// Every key written costs one of writesLeft, so a test can make a save of several keys fail
// part-way. The folder must allow creation even when the file exists.
bool FakeEditorPlatform::IniWriteString(const char* section, const char* key, const char* value,
                                        const std::string& path) {
  if (!CanCreate(path) || !DiskTakesAWrite()) {
    return false;
  }
  std::vector<IniSection> sections = ParseIni(files[path]);
  auto s = std::find_if(sections.begin(), sections.end(),
                        [&](const IniSection& x) { return SameTextIgnoringCase(x.name, section); });
  if (s == sections.end()) {
    // Inserting may move the vector's storage, so the iterator is taken again from the result.
    s = sections.insert(sections.end(), IniSection{section, {}});
  }
  auto k = std::find_if(s->keys.begin(), s->keys.end(),
                        [&](const auto& kv) { return SameTextIgnoringCase(kv.first, key); });
  if (k == s->keys.end()) {
    s->keys.emplace_back(key, value);
  } else {
    // An existing key keeps its place and its spelling; a new one goes to the end of its section.
    k->second = value;
  }
  files[path] = RenderIni(sections);
  return true;
}

// A missing file counts as success, since the section is already absent.
bool FakeEditorPlatform::IniDeleteSection(const char* section, const std::string& path) {
  const auto file = files.find(path);
  if (file == files.end()) {
    return true;
  }
  std::vector<IniSection> sections = ParseIni(file->second);
  std::erase_if(sections,
                [&](const IniSection& x) { return SameTextIgnoringCase(x.name, section); });
  file->second = RenderIni(sections);
  return true;
}

// Nothing is buffered: each INI write is in files as soon as it returns.
bool FakeEditorPlatform::IniFlush(const std::string&) {
  return true;
}

// A value that exactly fills the buffer is copied; a larger one leaves the buffer untouched and
// returns kRegistryMoreData.
long FakeEditorPlatform::ReadRegistryValue(RegistryRoot root, const char* keyPath,
                                           const char* valueName, void* buffer, std::size_t size) {
  const auto value = registry.find(RegistryName(root, keyPath, valueName));
  if (value == registry.end()) {
    return 2;  // the system's ERROR_FILE_NOT_FOUND
  }
  if (value->second.size() > size) {
    return kRegistryMoreData;
  }
  std::memcpy(buffer, value->second.data(), value->second.size());
  return 0;
}

long FakeEditorPlatform::WriteRegistryString(RegistryRoot root, const char* keyPath,
                                             const char* valueName, const char* text) {
  if (registryWriteError != 0) {
    return registryWriteError;
  }
  // The extra byte keeps the terminator, so "ab" is stored as three bytes.
  registry[RegistryName(root, keyPath, valueName)].assign(text, text + std::strlen(text) + 1);
  return 0;
}

long FakeEditorPlatform::WriteRegistryBinary(RegistryRoot root, const char* keyPath,
                                             const char* valueName, const void* data,
                                             std::size_t size) {
  if (registryWriteError != 0) {
    return registryWriteError;
  }
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  registry[RegistryName(root, keyPath, valueName)].assign(bytes, bytes + size);
  return 0;
}

// 0x01020304 is stored as 04 03 02 01. Going through the binary write lets registryWriteError
// apply here too.
long FakeEditorPlatform::WriteRegistryDword(RegistryRoot root, const char* keyPath,
                                            const char* valueName, std::uint32_t value) {
  const std::uint8_t bytes[4] = {
      static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
      static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
  return WriteRegistryBinary(root, keyPath, valueName, bytes, sizeof bytes);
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
