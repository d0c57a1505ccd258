// What the editor core needs from the platform: files, INI files, the registry, texts of the
// current language, message boxes, other programs' windows and the beep. The Win32 side implements
// it over the system; tests implement it in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/profiles/profile_source.h"
#include "common/settings_scope.h"

enum class RegistryRoot { kLocalMachine, kCurrentUser };

inline RegistryRoot RootOf(SettingHive hive) {
  return hive == SettingHive::kUser ? RegistryRoot::kCurrentUser : RegistryRoot::kLocalMachine;
}
// Where the editor writes a value of the settings key: a user's own values in their hive.
inline RegistryRoot RootToWrite(const char* valueName) {
  return RootOf(HiveToWrite(valueName));
}
enum class MessageIcon { kWarning, kError };
using WindowRef = std::uintptr_t;  // 0 = no window

inline constexpr long kRegistryMoreData = 234;  // the system's ERROR_MORE_DATA

// Reading files and INI values comes from ProfileSource.
class EditorPlatform : public ProfileSource {
 public:
  // Files. Paths are full paths with backslashes.
  // Creates or truncates the file and writes all bytes, write-through. False unless all were
  // written.
  virtual bool WriteWholeFile(const std::string& path, const void* data, std::size_t size) = 0;
  // Moves `from` over `to`, replacing `to` in one step. False leaves `to` as it was.
  virtual bool MoveOver(const std::string& from, const std::string& to) = 0;
  virtual bool RemoveFile(const std::string& path) = 0;

  // Private-profile (INI) files.
  virtual bool IniWriteString(const char* section, const char* key, const char* value,
                              const std::string& path) = 0;
  virtual bool IniDeleteSection(const char* section, const std::string& path) = 0;
  // Makes sure everything written to the INI file has reached the disk.
  virtual bool IniFlush(const std::string& path) = 0;

  // Registry: 0 on success, else the system's error code (kRegistryMoreData when the value does not
  // fit the buffer). Each call opens the key, does one thing and closes it.
  virtual long ReadRegistryValue(RegistryRoot root, const char* keyPath, const char* valueName,
                                 void* buffer, std::size_t size) = 0;
  // Creates the key when missing; the value is the text and its NUL.
  virtual long WriteRegistryString(RegistryRoot root, const char* keyPath, const char* valueName,
                                   const char* text) = 0;
  virtual long WriteRegistryBinary(RegistryRoot root, const char* keyPath, const char* valueName,
                                   const void* data, std::size_t size) = 0;
  virtual long WriteRegistryDword(RegistryRoot root, const char* keyPath, const char* valueName,
                                  std::uint32_t value) = 0;

  // The installation directory: the folder of the editor's own program (the settings' "Path" is
  // not asked), empty when it cannot be told.
  virtual std::string ReadInstallPath() = 0;
  // The user's own folder, where the game index and "profile\" live and Save writes
  // (common/profiles/user_profiles.h); at the first call of a run, a user's folder with no index
  // yet gets the installation's copied in. Empty when it cannot be told.
  virtual std::string ReadUserPath() = 0;

  // The text with this base ID in the current language's table.
  virtual std::string LoadText(int baseId) = 0;
  virtual void ShowMessage(const std::string& text, const std::string& caption,
                           MessageIcon icon) = 0;
  virtual WindowRef FindWindowByClass(const char* className) = 0;
  virtual bool PostToWindow(WindowRef window, unsigned message, std::uintptr_t wParam,
                            std::intptr_t lParam) = 0;
  virtual void Beep() = 0;
};
