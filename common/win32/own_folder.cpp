/*
 * Converts paths and messages between the system's wide form and the ANSI form. KnownFolders pairs
 * both forms of two folders, and SystemPath, CorePath and ShownText swap one form for the other,
 * sending only the remaining text through the code page. A folder name the code page cannot hold
 * therefore still comes back whole.
 */
#include "common/win32/own_folder.h"

#include <windows.h>

#include <vector>

#include "common/program_folder.h"
#include "common/win32/user_folder.h"

std::wstring OwnFolderWide() {
  std::vector<wchar_t> name(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) {
      return {};
    }
    // A cut name returns the full buffer size, so only a smaller length means a whole one. A
    // 300-character path gives 260 in the first buffer, then 300 in one of 520.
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
  // This call only counts. As the length is passed explicitly, no terminator is counted or
  // written, and a failure gives 0 and so an empty string.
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

namespace {

// The folders whose full names the cores' paths start with: the own folder and the user's.
struct KnownFolder {
  // What SystemPath and ShownText search for; characters lost here can be restored only from the
  // paired wide form.
  std::string ansi;
  std::wstring wide;
};

std::vector<KnownFolder> KnownFolders() {
  // Built each time: the cost is small beside the file operation the path is for.
  return {{OwnFolderAnsi(), OwnFolderWide()}, {UserFolderAnsi(), UserFolderWide()}};
}

}  // namespace

std::wstring SystemPath(const std::string& path) {
  // The longest folder that holds the path: one folder may lie inside the other.
  const std::vector<KnownFolder> folders = KnownFolders();
  const KnownFolder* best = nullptr;
  std::size_t inside = std::string::npos;
  for (const KnownFolder& folder : folders) {
    const std::size_t at = PartInsideFolder<char>(path, folder.ansi);
    // A larger offset means a longer matching folder. The null test must come first: `inside`
    // starts at npos, which no offset exceeds.
    if (at != std::string::npos && (best == nullptr || at > inside)) {
      best = &folder;
      inside = at;
    }
  }
  if (best == nullptr) {
    return WidenAnsi(path);
  }
  // The offset counts characters of the ANSI path, so it cuts `path`, never the wide name, whose
  // length may differ.
  return best->wide + WidenAnsi(std::string_view(path).substr(inside));
}

std::string CorePath(const std::wstring& path) {
  const std::vector<KnownFolder> folders = KnownFolders();
  const KnownFolder* best = nullptr;
  std::size_t inside = std::wstring::npos;
  for (const KnownFolder& folder : folders) {
    const std::size_t at = PartInsideFolder<wchar_t>(path, folder.wide);
    if (at != std::wstring::npos && (best == nullptr || at > inside)) {
      best = &folder;
      inside = at;
    }
  }
  if (best == nullptr) {
    return NarrowToAnsi(path);
  }
  return best->ansi + NarrowToAnsi(std::wstring_view(path).substr(inside));
}

std::wstring ShownText(const std::string& text) {
  std::wstring shown;
  std::size_t from = 0;
  const std::vector<KnownFolder> folders = KnownFolders();
  while (from < text.size()) {
    // The earliest mention of either folder; the longer one where both start there.
    std::size_t at = std::string::npos;
    const KnownFolder* found = nullptr;
    for (const KnownFolder& folder : folders) {
      // An empty folder name would match at `from` without moving it on, and the loop would never
      // end.
      const std::size_t where =
          folder.ansi.empty() ? std::string::npos : text.find(folder.ansi, from);
      if (where != std::string::npos &&
          (where < at || (where == at && folder.ansi.size() > found->ansi.size()))) {
        at = where;
        found = &folder;
      }
    }
    if (found == nullptr) {
      break;
    }
    shown += WidenAnsi(std::string_view(text).substr(from, at - from)) + found->wide;
    // With the folder "C:\App", the text "Cannot open C:\App\x.cfg" matches at 12 and the search
    // goes on from 18, at "\x.cfg".
    from = at + found->ansi.size();
  }
  return shown + WidenAnsi(std::string_view(text).substr(from));
}
