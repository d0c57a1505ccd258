// The editor core's platform over Win32: files, private-profile files, the registry, the string
// table of the current language, message boxes, other windows and the beep.
#pragma once

#include <windows.h>

#include "common/win32/win32_profile_files.h"
#include "editor/store/editor_platform.h"

class Win32EditorPlatform : public EditorPlatform {
 public:
  using LanguageReader = unsigned (*)();

  // Strings come from `strings`' string table in the language `readLanguage` gives for each load
  // (the registry value "Language" when null), or in English where the language has none.
  explicit Win32EditorPlatform(HINSTANCE strings, LanguageReader readLanguage = nullptr);
  // Owner of the message boxes (none by default).
  void SetOwnerWindow(HWND owner) { owner_ = owner; }

  bool ReadWholeFile(const std::string& path, void* buffer, std::size_t capacity,
                     std::size_t& bytesRead) override;
  bool WriteWholeFile(const std::string& path, const void* data, std::size_t size) override;
  bool MoveOver(const std::string& from, const std::string& to) override;
  bool RemoveFile(const std::string& path) override;
  bool FileReadable(const std::string& path) override;
  bool FileExists(const std::string& path) override;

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
  long WriteRegistryDword(RegistryRoot root, const char* keyPath, const char* valueName,
                          std::uint32_t value) override;

  std::string ReadInstallPath() override;
  std::string ReadUserPath() override;
  std::string LoadText(int baseId) override;
  void ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon) override;
  WindowRef FindWindowByClass(const char* className) override;
  bool PostToWindow(WindowRef window, unsigned message, std::uintptr_t wParam,
                    std::intptr_t lParam) override;
  void Beep() override;

 private:
  unsigned Language();

  HINSTANCE strings_;
  LanguageReader readLanguage_;
  HWND owner_ = nullptr;
  Win32ProfileFiles files_;
};
