/*
 * Carries the editor core's platform requests to Win32. Reads of files and profile files are
 * handed to files_, while the writes are done here; paths pass through SystemPath and profile text
 * through WidenAnsi on their way to the W calls. Registry access opens a key for one operation and
 * closes it on return. The registry methods return a Win32 error code, where 0 is success, unlike
 * the file, profile and posting methods, whose bool is true on success.
 */
#include "editor/win32/platform/win32_editor_platform.h"

#include "common/win32/settings_reader.h"

#include <cstdint>

#include "common/names.h"
#include "common/win32/file_handle.h"
#include "common/win32/own_folder.h"
#include "common/win32/user_folder.h"
#include "common/win32/resource_text.h"

namespace {

HKEY RootKey(RegistryRoot root) {
  return root == RegistryRoot::kCurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
}

// Owns one registry handle and closes it at the end of the scope, so the early returns need no
// cleanup. Copying is deleted because two owners would close the same handle twice.
class RegistryKey {
 public:
  RegistryKey() = default;
  ~RegistryKey() {
    if (key_ != nullptr) {
      RegCloseKey(key_);
    }
  }
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;
  // For one open or create call per object: a second would overwrite the first handle without
  // closing it.
  HKEY* out() { return &key_; }
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

// Common end of the three registry writes. It opens the key, creating it when absent, with the
// right to set values and no more, and returns the first error met. `size` counts bytes, for text
// including the closing null.
long WriteValue(RegistryRoot root, const char* keyPath, const char* valueName, DWORD type,
                const void* data, std::size_t size) {
  RegistryKey key;
  const LONG opened = RegCreateKeyExA(RootKey(root), keyPath, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                      KEY_SET_VALUE, nullptr, key.out(), nullptr);
  if (opened != ERROR_SUCCESS) {
    return opened;
  }
  return RegSetValueExA(key.get(), valueName, 0, type, static_cast<const BYTE*>(data),
                        static_cast<DWORD>(size));
}

}  // namespace

Win32EditorPlatform::Win32EditorPlatform(HINSTANCE strings, LanguageReader readLanguage)
    : strings_(strings), readLanguage_(readLanguage) {}

bool Win32EditorPlatform::ReadWholeFile(const std::string& path, void* buffer, std::size_t capacity,
                                        std::size_t& bytesRead) {
  return files_.ReadWholeFile(path, buffer, capacity, bytesRead);
}

// CREATE_ALWAYS empties an existing file before the first byte goes out, so after a false return
// the old contents are gone and the file may be partly written.
bool Win32EditorPlatform::WriteWholeFile(const std::string& path, const void* data,
                                         std::size_t size) {
  FileHandle file(CreateFileW(SystemPath(path).c_str(), GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr));
  if (!file.valid()) {
    return false;
  }
  const auto* in = static_cast<const std::uint8_t*>(data);
  std::size_t written = 0;
  // A call may take fewer bytes than offered, so the loop goes on from what was taken: with 4 of
  // 10 bytes put, the next call offers 6 from in + 4. Size 0 skips the loop and leaves an empty
  // file.
  while (written < size) {
    DWORD put = 0;
    // A call that succeeds but puts nothing counts as a failure, as the loop would otherwise never
    // end.
    if (!::WriteFile(file.get(), in + written, static_cast<DWORD>(size - written), &put, nullptr) ||
        put == 0) {
      return false;
    }
    written += put;
  }
  // A failed flush fails the whole write, even though every byte was accepted.
  return FlushFileBuffers(file.get()) != 0;
}

// Replaces `to` when it exists. Both paths must be on one volume, since the flags do not allow the
// move to fall back on a copy.
bool Win32EditorPlatform::MoveOver(const std::string& from, const std::string& to) {
  return MoveFileExW(SystemPath(from).c_str(), SystemPath(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

// False also when the file was already absent.
bool Win32EditorPlatform::RemoveFile(const std::string& path) {
  return DeleteFileW(SystemPath(path).c_str()) != 0;
}

bool Win32EditorPlatform::FileReadable(const std::string& path) {
  return files_.FileReadable(path);
}

bool Win32EditorPlatform::FileExists(const std::string& path) {
  return files_.FileExists(path);
}

std::size_t Win32EditorPlatform::IniReadString(const char* section, const char* key, char* buffer,
                                               std::size_t size, const std::string& path) {
  return files_.IniReadString(section, key, buffer, size, path);
}

int Win32EditorPlatform::IniReadInt(const char* section, const char* key, int fallback,
                                    const std::string& path) {
  return files_.IniReadInt(section, key, fallback, path);
}

// A null value deletes the key, and a null key deletes the whole section.
bool Win32EditorPlatform::IniWriteString(const char* section, const char* key, const char* value,
                                         const std::string& path) {
  // An index written in the ANSI code page stays so: the W function keeps a file's encoding.
  const std::wstring wideKey = key != nullptr ? WidenAnsi(key) : L"";
  const std::wstring wideValue = value != nullptr ? WidenAnsi(value) : L"";
  // The null tests are repeated because a wstring cannot carry null: passing the empty wideValue
  // would store an empty value instead of deleting the key. The temporaries live to the end of
  // this statement, so their c_str() pointers hold for the call.
  return WritePrivateProfileStringW(
             WidenAnsi(section).c_str(), key != nullptr ? wideKey.c_str() : nullptr,
             value != nullptr ? wideValue.c_str() : nullptr, SystemPath(path).c_str()) != 0;
}

bool Win32EditorPlatform::IniDeleteSection(const char* section, const std::string& path) {
  return WritePrivateProfileStringW(WidenAnsi(section).c_str(), nullptr, nullptr,
                                    SystemPath(path).c_str()) != 0;
}

bool Win32EditorPlatform::IniFlush(const std::string& path) {
  // The flush form reports no useful result; a failed write shows in the write calls themselves.
  WritePrivateProfileStringW(nullptr, nullptr, nullptr, SystemPath(path).c_str());
  return true;
}

// The value's type and length are not handed back. A buffer that is too small gives
// ERROR_MORE_DATA, and text comes as it was stored, with no closing null added.
long Win32EditorPlatform::ReadRegistryValue(RegistryRoot root, const char* keyPath,
                                            const char* valueName, void* buffer, std::size_t size) {
  RegistryKey key;
  const LONG opened = RegOpenKeyExA(RootKey(root), keyPath, 0, KEY_QUERY_VALUE, key.out());
  if (opened != ERROR_SUCCESS) {
    return opened;
  }
  DWORD bytes = static_cast<DWORD>(size);
  return RegQueryValueExA(key.get(), valueName, nullptr, nullptr, static_cast<BYTE*>(buffer),
                          &bytes);
}

long Win32EditorPlatform::WriteRegistryString(RegistryRoot root, const char* keyPath,
                                              const char* valueName, const char* text) {
  // REG_SZ data includes its closing null, so "abc" is stored as 4 bytes.
  return WriteValue(root, keyPath, valueName, REG_SZ, text, lstrlenA(text) + 1);
}

long Win32EditorPlatform::WriteRegistryBinary(RegistryRoot root, const char* keyPath,
                                              const char* valueName, const void* data,
                                              std::size_t size) {
  return WriteValue(root, keyPath, valueName, REG_BINARY, data, size);
}

long Win32EditorPlatform::WriteRegistryDword(RegistryRoot root, const char* keyPath,
                                             const char* valueName, std::uint32_t value) {
  const DWORD data = value;
  return WriteValue(root, keyPath, valueName, REG_DWORD, &data, sizeof data);
}

std::string Win32EditorPlatform::ReadInstallPath() {
  return OwnFolderAnsi();
}

std::string Win32EditorPlatform::ReadUserPath() {
  return PrepareUserFolder(SystemPath(ReadInstallPath()));
}

// Asked again for each LoadText and not kept in the object.
unsigned Win32EditorPlatform::Language() {
  return readLanguage_ != nullptr ? readLanguage_() : ReadSettings().language;
}

// The buffer starts zeroed, so a load that stores nothing gives an empty string. Its 256 bytes,
// closing null included, bound the text's length.
std::string Win32EditorPlatform::LoadText(int baseId) {
  char text[256] = {};
  LoadResourceText(strings_, Language(), static_cast<std::uint32_t>(baseId), text, sizeof text);
  return text;
}

// Returns once the user has closed the box; until then the owner window, if set, is disabled. Any
// icon but kError shows as a warning.
void Win32EditorPlatform::ShowMessage(const std::string& text, const std::string& caption,
                                      MessageIcon icon) {
  // A message naming a file of the installation shows the folder whole, not in '?'.
  MessageBoxW(owner_, ShownText(text).c_str(), WidenAnsi(caption).c_str(),
              MB_OK | (icon == MessageIcon::kError ? MB_ICONERROR : MB_ICONWARNING));
}

// Gives 0 when no top-level window has the class; the null title matches any title.
WindowRef Win32EditorPlatform::FindWindowByClass(const char* className) {
  return reinterpret_cast<WindowRef>(FindWindowA(className, nullptr));
}

// True means the message was queued, not that it was handled. Check a FindWindowByClass result
// before passing it: a null handle posts to the calling thread's own queue.
bool Win32EditorPlatform::PostToWindow(WindowRef window, unsigned message, std::uintptr_t wParam,
                                       std::intptr_t lParam) {
  // The core carries window handles as numbers; this turns one back into the handle it was.
  const auto handle = reinterpret_cast<HWND>(window);  // NOLINT(performance-no-int-to-ptr)
  return PostMessageA(handle, message, wParam, lParam) != 0;
}

void Win32EditorPlatform::Beep() {
  MessageBeep(0);
}
