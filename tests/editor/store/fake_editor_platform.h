// An editor platform in memory: files (INI files included, kept as their text), folders, the
// registry, texts, message boxes, windows, posted messages and beeps, with faults to switch on.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "editor/store/editor_platform.h"
#include "tests/support/memory_profile_files.h"

class FakeEditorPlatform : public EditorPlatform {
 public:
  struct Message {
    std::string text;
    std::string caption;
    MessageIcon icon;
  };
  struct Post {
    WindowRef window;
    unsigned message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
  };

  MemoryFiles files;
  std::set<std::string> folders;  // a new file can be created only in one of these
  std::set<std::string> locked;   // paths that can be neither written nor replaced
  int writesLeft = -1;            // file and INI writes that still succeed; -1: all
  std::map<std::string, std::vector<std::uint8_t>> registry;  // "HKCU|HKLM\key\value" -> data
  long registryWriteError = 0;
  std::map<int, std::string> texts;
  std::vector<Message> messages;
  std::map<std::string, WindowRef> windows;  // class name -> window
  std::vector<Post> posts;
  int beeps = 0;

  // The keys of an INI section in file order, and the sections of an INI file.
  std::vector<std::string> IniKeys(const std::string& path, const std::string& section) const;
  std::vector<std::string> IniSections(const std::string& path) const;
  std::string installFolder;  // the folder of the editor's own program
  std::string userFolder;     // the user's own folder; the installation's when empty
  // Values of the settings key; the user's own hive unless told.
  static std::string RegistryName(RegistryRoot root, const char* keyPath, const char* valueName);
  void SetRegistryString(const char* valueName, const std::string& text,
                         RegistryRoot root = RegistryRoot::kCurrentUser);
  bool HasRegistryValue(const char* valueName,
                        RegistryRoot root = RegistryRoot::kCurrentUser) const;
  std::vector<std::uint8_t> RegistryValue(const char* valueName,
                                          RegistryRoot root = RegistryRoot::kCurrentUser) const;

  bool ReadWholeFile(const std::string& path, void* buffer, std::size_t capacity,
                     std::size_t& bytesRead) override;
  bool WriteWholeFile(const std::string& path, const void* data, std::size_t size) override;
  bool MoveOver(const std::string& from, const std::string& to) override;
  bool RemoveFile(const std::string& path) override;
  bool FileReadable(const std::string& path) override;
  bool FileExists(const std::string& path) override { return files.count(path) != 0; }
  std::size_t IniReadString(const char* section, const char* key, char* buffer, std::size_t size,
                            const std::string& path) override;
  int IniReadInt(const char* section, const char* key, int fallback,
                 const std::string& path) override;
  bool IniWriteString(const char* section, const char* key, const char* value,
                      const std::string& path) override;
  bool IniDeleteSection(const char* section, const std::string& path) override;
  bool IniFlush(const std::string& path) override;
  long ReadRegistryValue(RegistryRoot root, const char* keyPath, const char* valueName,
                         void* buffer, std::size_t size) override;
  long WriteRegistryString(RegistryRoot root, const char* keyPath, const char* valueName,
                           const char* text) override;
  long WriteRegistryBinary(RegistryRoot root, const char* keyPath, const char* valueName,
                           const void* data, std::size_t size) override;
  // Kept as its four little-endian bytes, as the registry hands a REG_DWORD back.
  long WriteRegistryDword(RegistryRoot root, const char* keyPath, const char* valueName,
                          std::uint32_t value) override;
  std::string ReadInstallPath() override { return installFolder; }
  std::string ReadUserPath() override { return userFolder.empty() ? installFolder : userFolder; }
  std::string LoadText(int baseId) override;
  void ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon) override;
  WindowRef FindWindowByClass(const char* className) override;
  bool PostToWindow(WindowRef window, unsigned message, std::uintptr_t wParam,
                    std::intptr_t lParam) override;
  void Beep() override { ++beeps; }

 private:
  bool CanCreate(const std::string& path) const;
  bool DiskTakesAWrite();
};
