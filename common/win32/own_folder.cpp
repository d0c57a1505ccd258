#include "common/win32/own_folder.h"

#include <windows.h>

#include <vector>

#include "common/program_folder.h"

std::wstring OwnFolderWide() {
  std::vector<wchar_t> name(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) {
      return {};
    }
    if (length < name.size()) {
      return FolderOfProgram(std::wstring_view(name.data(), length));
    }
    name.resize(name.size() * 2);  // cut: ask again with room for all of it
  }
}

std::wstring WidenAnsi(std::string_view text) {
  if (text.empty()) {
    return {};
  }
  const int length = static_cast<int>(text.size());
  const int chars = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
  std::wstring wide(chars > 0 ? chars : 0, L'\0');
  if (chars > 0) {
    MultiByteToWideChar(CP_ACP, 0, text.data(), length, wide.data(), chars);
  }
  return wide;
}

std::string NarrowToAnsi(std::wstring_view text) {
  if (text.empty()) {
    return {};
  }
  const int length = static_cast<int>(text.size());
  const int bytes = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), length, nullptr,
                                        0, nullptr, nullptr);
  std::string ansi(bytes > 0 ? bytes : 0, '\0');
  if (bytes > 0) {
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), length, ansi.data(), bytes,
                        nullptr, nullptr);
  }
  return ansi;
}

std::string OwnFolderAnsi() {
  return NarrowToAnsi(OwnFolderWide());
}

std::wstring SystemPath(const std::string& path) {
  const std::string folder = OwnFolderAnsi();
  const std::size_t inside = PartInsideFolder<char>(path, folder);
  if (inside == std::string::npos) {
    return WidenAnsi(path);
  }
  return OwnFolderWide() + WidenAnsi(std::string_view(path).substr(inside));
}

std::string CorePath(const std::wstring& path) {
  const std::wstring folder = OwnFolderWide();
  const std::size_t inside = PartInsideFolder<wchar_t>(path, folder);
  if (inside == std::wstring::npos) {
    return NarrowToAnsi(path);
  }
  return OwnFolderAnsi() + NarrowToAnsi(std::wstring_view(path).substr(inside));
}

std::wstring ShownText(const std::string& text) {
  const std::string folder = OwnFolderAnsi();
  if (folder.empty()) {
    return WidenAnsi(text);
  }
  const std::wstring wideFolder = OwnFolderWide();
  std::wstring shown;
  std::size_t from = 0;
  for (std::size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, from)) {
    shown += WidenAnsi(std::string_view(text).substr(from, at - from)) + wideFolder;
    from = at + folder.size();
  }
  return shown + WidenAnsi(std::string_view(text).substr(from));
}
