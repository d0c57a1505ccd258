#include "common/win32/user_folder.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <vector>

#include "common/win32/own_folder.h"
#include "common/win32/utf8_text.h"

namespace {

std::wstring RoamingFolder() {
  PWSTR roaming = nullptr;
  std::wstring folder;
  if (SUCCEEDED(
          SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &roaming)) &&
      roaming != nullptr) {
    folder = roaming;
  }
  CoTaskMemFree(roaming);
  return folder;
}

std::wstring FindUserFolder() {
  const std::wstring roaming = RoamingFolder();
  // The names inside are plain ASCII: the conversion through UTF-8 keeps the folder whole.
  return roaming.empty() ? std::wstring() : Utf8ToWide(UserProfilesFolder(WideToUtf8(roaming)));
}

// The entry itself, not what it leads to: opened as a reparse point, its own attributes read. A
// missing entry is no link; one that cannot be opened or read counts as one.
bool EntryIsLink(const std::wstring& path) {
  HANDLE entry = CreateFileW(
      path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (entry == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
  }
  BY_HANDLE_FILE_INFORMATION information{};
  const bool read = GetFileInformationByHandle(entry, &information) != 0;
  CloseHandle(entry);
  // The name's own attributes too: they are the link's, and Wine sets the mark only there.
  const DWORD named = GetFileAttributesW(path.c_str());
  return !read || (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ||
         (named != INVALID_FILE_ATTRIBUTES && (named & FILE_ATTRIBUTE_REPARSE_POINT) != 0);
}

// The copy's file work with the system's W functions; names inside the folders pass as UTF-8.
class SystemFirstStartFiles final : public FirstStartFiles {
 public:
  SystemFirstStartFiles(std::wstring install, std::wstring user)
      : install_(std::move(install)), user_(std::move(user)) {}

  // True for folders as well as files; a path whose attributes cannot be read counts as absent.
  bool Exists(Side side, const std::string& relative) override {
    return GetFileAttributesW(Full(side, relative).c_str()) != INVALID_FILE_ATTRIBUTES;
  }

  bool List(Side side, const std::string& relative, std::vector<Entry>& entries) override {
    entries.clear();
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((Full(side, relative) + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
      return false;
    }
    do {
      const std::wstring name = found.cFileName;
      // Links are listed too: the copy looks at each entry and stops at one.
      if (name == L"." || name == L"..") {
        continue;
      }
      entries.push_back(
          {WideToUtf8(name), (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return true;
  }

  bool IsLink(Side side, const std::string& relative) override {
    if (!relative.empty()) {
      return EntryIsLink(Full(side, relative));
    }
    if (side == Side::kInstall) {
      return EntryIsLink(install_);
    }
    // The user's folder and each folder between it and the application data folder ("Zolvan"):
    // a process of the user may have made any of them, as a link.
    const std::wstring roaming = RoamingFolder();
    std::wstring folder = user_;
    while (!folder.empty()) {
      if (EntryIsLink(folder)) {
        return true;
      }
      const std::size_t cut = folder.find_last_of(L'\\');
      if (roaming.empty() || cut == std::wstring::npos || cut <= roaming.size() ||
          _wcsnicmp(folder.c_str(), roaming.c_str(), roaming.size()) != 0 ||
          folder[roaming.size()] != L'\\') {
        break;
      }
      folder.resize(cut);
    }
    return false;
  }

  bool MakeFolder(const std::string& relative) override {
    const std::wstring folder = Full(Side::kUser, relative);
    if (relative.empty()) {
      // An empty name means the user folder itself, whose parents may be missing too: this call
      // makes the whole chain, while CreateDirectoryW below makes one level and needs the parent
      // to be there.
      const int made = SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
      if (made != ERROR_SUCCESS && made != ERROR_ALREADY_EXISTS && made != ERROR_FILE_EXISTS) {
        return false;
      }
    } else {
      CreateDirectoryW(folder.c_str(), nullptr);
    }
    // The attributes decide, not the result of the call above, which also fails for a folder that
    // already exists. A plain file of that name gives false.
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  }

  // Leaves an existing target alone. Otherwise the data goes to a temporary name and is renamed
  // when complete, so the target's name never shows a half-written file.
  bool CopyNew(const std::string& relative) override {
    const std::wstring target = Full(Side::kUser, relative);
    if (GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES) {
      return true;
    }
    // A temporary of this process's own: another program of the user copying at the same time
    // writes its own, and only one rename wins.
    const std::wstring temporary = target + L".copy" + std::to_wstring(GetCurrentProcessId());
    // FALSE lets the copy overwrite a temporary left behind by an earlier process with the same
    // id.
    bool copied = CopyFileW(Full(Side::kInstall, relative).c_str(), temporary.c_str(), FALSE) != 0;
    // An installation's file may be read-only; the user's copy is the user's to change.
    const DWORD attributes = copied ? GetFileAttributesW(temporary.c_str()) : 0;
    if (copied && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
      SetFileAttributesW(temporary.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    }
    // Without the replace flag the rename fails when the target has appeared meanwhile, so the
    // first copy stays.
    copied = copied && MoveFileExW(temporary.c_str(), target.c_str(), 0) != 0;
    if (!copied) {
      DeleteFileW(temporary.c_str());
    }
    // Asks for the target rather than returning copied: losing the rename to another program still
    // leaves the file in place.
    return GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES;
  }

 private:
  std::wstring Full(Side side, const std::string& relative) const {
    const std::wstring& folder = side == Side::kInstall ? install_ : user_;
    return relative.empty() ? folder : folder + L"\\" + Utf8ToWide(relative);
  }

  std::wstring install_;
  std::wstring user_;
};

}  // namespace

// Looked up once per process; an empty answer is kept as well.
std::wstring UserFolderWide() {
  static const std::wstring folder = FindUserFolder();
  return folder;
}

std::string UserFolderAnsi() {
  return NarrowToAnsi(UserFolderWide());
}

FirstStart CopyInstallationProfiles(const std::wstring& installFolder,
                                    const std::wstring& userFolder) {
  SystemFirstStartFiles files(installFolder, userFolder);
  return CopyOnFirstStart(files);
}

std::string PrepareUserFolder(const std::wstring& installFolder) {
  // The static's initialiser runs once, and other threads calling meanwhile wait for it to end.
  // Later calls skip the copy even when they pass another installFolder.
  static const bool prepared = [&installFolder] {
    const std::wstring user = UserFolderWide();
    if (!user.empty() && !installFolder.empty()) {
      CopyInstallationProfiles(installFolder, user);
    }
    return true;
  }();
  (void)prepared;
  return UserFolderAnsi();
}
