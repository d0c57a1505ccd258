/*
 * Reads, changes and clears the state an installation leaves behind in registry, files, shortcuts
 * and running processes, so that tests can compare it with what they expect. Values in the
 * registry go through ReadValue and WriteValue, which fix the 64-bit view, while the public
 * readers check the type on top. A failure comes back as nullopt, false, zero or an empty text,
 * and the caller decides whether that fails its test. No state is kept between calls. The starters
 * of command lines do their work in UTF-16, and their narrow overloads convert through Wide first.
 * RemoveLeftovers gives a test a bare system to start from.
 */
#include "tests/wine/installer/installed_system.h"

#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdio>
#include <vector>

#include "common/names.h"
#include "common/win32/user_folder.h"
#include "driverhost/win32/host_window.h"

namespace installed {

std::string InstallPath(const std::string& relative) {
  return std::string(kInstallDir) + "\\" + relative;
}

std::string Quoted(const std::string& path) {
  std::string quoted(1, '"');
  quoted += path;
  quoted += '"';
  return quoted;
}

std::string MenuFolder() {
  char path[MAX_PATH] = {};
  SHGetFolderPathA(nullptr, CSIDL_COMMON_PROGRAMS, nullptr, SHGFP_TYPE_CURRENT, path);
  return std::string(path) + "\\Brannoc 2";
}

namespace {

// The raw bytes of a value, with its registry type in `type`, which is meaningful when a result is
// returned. A value larger than the 4096-byte buffer makes the query fail and so reads as nullopt,
// like a missing one.
std::optional<std::vector<BYTE>> ReadValue(const char* key, const char* value, DWORD* type,
                                           HKEY hive = HKEY_LOCAL_MACHINE) {
  HKEY opened = nullptr;
  if (RegOpenKeyExA(hive, key, 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, &opened) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  std::vector<BYTE> data(4096);
  DWORD size = static_cast<DWORD>(data.size());
  const LONG read = RegQueryValueExA(opened, value, nullptr, type, data.data(), &size);
  RegCloseKey(opened);
  if (read != ERROR_SUCCESS) {
    return std::nullopt;
  }
  // The query has set `size` to the bytes it stored; cutting the buffer to it lets ReadDword
  // insist on exactly 4 and ReadString see where the text ends.
  data.resize(size);
  return data;
}

// Creates the key when it is missing, so a test can write a setting before any program has made
// its key. `size` counts bytes and, for a text, includes its NUL.
bool WriteValue(const char* key, const char* value, DWORD type, const void* data, DWORD size,
                HKEY hive = HKEY_LOCAL_MACHINE) {
  HKEY opened = nullptr;
  if (RegCreateKeyExA(hive, key, 0, nullptr, 0, KEY_SET_VALUE | KEY_WOW64_64KEY, nullptr, &opened,
                      nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const bool ok =
      RegSetValueExA(opened, value, 0, type, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
  RegCloseKey(opened);
  return ok;
}

}  // namespace

std::optional<std::string> ReadString(const char* key, const char* value, HKEY hive) {
  DWORD type = 0;
  const auto data = ReadValue(key, value, &type, hive);
  if (!data || type != REG_SZ) {
    return std::nullopt;
  }
  // REG_SZ data is stored as written, usually with its NUL: "Doom" comes back as 5 bytes and must
  // become 4 characters to compare equal. A value holding just the NUL gives an empty text, which
  // differs from nullopt for a missing one.
  std::string text(data->begin(), data->end());
  while (!text.empty() && text.back() == '\0') {
    text.pop_back();
  }
  return text;
}

std::optional<DWORD> ReadDword(const char* key, const char* value) {
  DWORD type = 0;
  const auto data = ReadValue(key, value, &type);
  if (!data || type != REG_DWORD || data->size() != 4) {
    return std::nullopt;
  }
  return *reinterpret_cast<const DWORD*>(data->data());
}

// `view` picks the 64-bit or the 32-bit registry, so a test can also check that nothing landed in
// the 32-bit one. A key that exists but cannot be opened for reading counts as missing.
bool KeyExists(const char* key, REGSAM view) {
  HKEY opened = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_QUERY_VALUE | view, &opened) != ERROR_SUCCESS) {
    return false;
  }
  RegCloseKey(opened);
  return true;
}

bool WriteString(const char* key, const char* value, const std::string& text, HKEY hive) {
  return WriteValue(key, value, REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1), hive);
}

bool WriteDword(const char* key, const char* value, DWORD number) {
  return WriteValue(key, value, REG_DWORD, &number, sizeof number);
}

// True for a folder as well as a file; IsFolder tells them apart.
bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

int CountEntries(const std::string& folder) {
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    return 0;
  }
  int count = 0;
  do {
    const std::string name = found.cFileName;
    // A folder's search also yields "." and "..", which add 0 here, so an empty folder counts as
    // 0, the same as a missing one.
    count += name != "." && name != "..";
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return count;
}

// Loads the link file into a shell link object and asks that for its path and arguments. The text
// is set after all three calls succeed, so a partly readable link gives an empty result.
std::string ShortcutTarget(const std::string& link) {
  std::string target;
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  IShellLinkA* shell = nullptr;
  IPersistFile* file = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                 reinterpret_cast<void**>(&shell))) &&
      SUCCEEDED(shell->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
    wchar_t wide[MAX_PATH] = {};
    // IPersistFile takes its file name in UTF-16.
    MultiByteToWideChar(CP_ACP, 0, link.c_str(), -1, wide, MAX_PATH);
    char path[MAX_PATH] = {};
    char arguments[MAX_PATH] = {};
    // SLGP_RAWPATH gives the path as the link stores it, without expanding environment variables.
    if (SUCCEEDED(file->Load(wide, STGM_READ)) &&
        SUCCEEDED(shell->GetPath(path, MAX_PATH, nullptr, SLGP_RAWPATH)) &&
        SUCCEEDED(shell->GetArguments(arguments, MAX_PATH))) {
      target = path;
      if (arguments[0] != '\0') {
        target += std::string(" ") + arguments;
      }
    }
  }
  // Either pointer is still null if its step failed. Both interfaces must be released before COM
  // is shut down.
  if (file != nullptr) {
    file->Release();
  }
  if (shell != nullptr) {
    shell->Release();
  }
  CoUninitialize();
  return target;
}

std::string VersionOf(const std::string& path) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
  std::vector<char> data(size);
  if (size == 0 || !GetFileVersionInfoA(path.c_str(), 0, size, data.data())) {
    return {};
  }
  // The pointers filled in below point into `data`, which must stay alive and unchanged until the
  // result is built.
  VS_FIXEDFILEINFO* fixed = nullptr;
  WORD* translation = nullptr;  // language, code page: they name the block of texts
  char* fileText = nullptr;
  char* productText = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &length) ||
      !VerQueryValueA(data.data(), "\\VarFileInfo\\Translation",
                      reinterpret_cast<void**>(&translation), &length) ||
      length < 4) {
    return {};
  }
  char block[40];
  // Language and code page as four hex digits each: 0x0409 and 0x04b0 give
  // "\StringFileInfo\040904b0\". The first translation listed is used; the length check above
  // ensures that its two WORDs are there.
  std::snprintf(block, sizeof block, "\\StringFileInfo\\%04x%04x\\", translation[0],
                translation[1]);
  if (!VerQueryValueA(data.data(), (std::string(block) + "FileVersion").c_str(),
                      reinterpret_cast<void**>(&fileText), &length) ||
      !VerQueryValueA(data.data(), (std::string(block) + "ProductVersion").c_str(),
                      reinterpret_cast<void**>(&productText), &length)) {
    return {};
  }
  auto four = [](DWORD high, DWORD low) {
    return std::to_string(HIWORD(high)) + "." + std::to_string(LOWORD(high)) + "." +
           std::to_string(HIWORD(low)) + "." + std::to_string(LOWORD(low));
  };
  const std::string text = four(fixed->dwFileVersionMS, fixed->dwFileVersionLS) + " " +
                           four(fixed->dwProductVersionMS, fixed->dwProductVersionLS) + " " +
                           fileText + " " + productText;
  return text;
}

// The length is passed explicitly, so no NUL is converted or counted. One UTF-16 unit per byte is
// room enough, and double-byte characters need less, hence the final resize. An empty text
// converts to 0 characters and stays empty.
std::wstring Wide(const std::string& text) {
  std::wstring wide(text.size(), L'\0');
  const int chars = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                        wide.data(), static_cast<int>(wide.size()));
  wide.resize(chars > 0 ? chars : 0);
  return wide;
}

std::optional<DWORD> RunToEnd(const std::string& commandLine, DWORD timeoutMs,
                              bool andWhatItStarts) {
  return RunToEnd(Wide(commandLine), timeoutMs, andWhatItStarts);
}

// The program runs in a job object, through which its descendants can be counted even after it has
// exited itself. Nothing is killed on a timeout: the handles are closed and the processes run on.
std::optional<DWORD> RunToEnd(const std::wstring& commandLine, DWORD timeoutMs,
                              bool andWhatItStarts) {
  HANDLE job = CreateJobObjectA(nullptr, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // CreateProcessW may write into its command line, so it gets a modifiable copy with its own NUL.
  std::vector<wchar_t> command(commandLine.begin(), commandLine.end());
  command.push_back(L'\0');
  if (job == nullptr || !CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE,
                                        CREATE_SUSPENDED, nullptr, nullptr, &startup, &process)) {
    if (job != nullptr) {
      CloseHandle(job);
    }
    return std::nullopt;
  }
  // Joined to the job while still suspended: had it run first, a child it started before this call
  // would be outside the job and not be waited for.
  AssignProcessToJobObject(job, process.hProcess);
  ResumeThread(process.hThread);
  CloseHandle(process.hThread);
  std::optional<DWORD> exitCode;
  // Taken before the first wait, so that `timeoutMs` covers the program and its descendants
  // together. With 60000, a program that takes 50 s leaves them about 10 s.
  const DWORD start = GetTickCount();
  if (WaitForSingleObject(process.hProcess, timeoutMs) == WAIT_OBJECT_0) {
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    // What it started in the job (the uninstaller's copy) must end too.
    bool ended = true;
    // The flag does not change in the loop; the breaks end it. Without the flag the exit code is
    // returned as soon as the program itself ends. A failed query counts as nothing left running.
    while (andWhatItStarts) {
      JOBOBJECT_BASIC_ACCOUNTING_INFORMATION info{};
      if (!QueryInformationJobObject(job, JobObjectBasicAccountingInformation, &info, sizeof info,
                                     nullptr) ||
          info.ActiveProcesses == 0) {
        break;
      }
      // The unsigned difference stays right when the tick count wraps to zero.
      if (GetTickCount() - start > timeoutMs) {
        ended = false;
        break;
      }
      Sleep(50);
    }
    if (ended) {
      exitCode = code;
    }
  }
  CloseHandle(process.hProcess);
  CloseHandle(job);
  return exitCode;
}

bool StartDetached(const std::string& commandLine) {
  return StartDetached(Wide(commandLine));
}

// True means that the process was created, not that it is ready; callers wait for its window or
// pipe.
bool StartDetached(const std::wstring& commandLine) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::vector<wchar_t> command(commandLine.begin(), commandLine.end());
  command.push_back(L'\0');
  // The current directory is the Windows folder, not the installation's, so a program that looked
  // for its files relative to the current directory would show it here.
  wchar_t windows[MAX_PATH] = {};
  GetWindowsDirectoryW(windows, MAX_PATH);
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, windows,
                      &startup, &process)) {
    return false;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

// The caller closes the handle. Its rights cover waiting, ending the process, and reading its exit
// code and program file. When several windows share the class, the process of the first one found
// is taken.
HANDLE OpenProcessOfWindow(const char* windowClass) {
  HWND window = FindWindowA(windowClass, nullptr);
  DWORD id = 0;
  if (window == nullptr || GetWindowThreadProcessId(window, &id) == 0) {
    return nullptr;
  }
  return OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE,
                     id);
}

std::string UserFile(const std::string& relative) {
  return UserFolderAnsi() + "\\" + relative;
}

bool RemoveUserFolder() {
  const std::wstring folder = UserFolderWide();
  if (folder.empty()) {
    return false;
  }
  // A folder that was not there is already the wanted state.
  if (GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES) {
    return true;
  }
  // The shell takes a list of paths ended by an empty one. The NUL added here and the string's own
  // terminator make the two it needs.
  std::wstring from = folder + L'\0';
  SHFILEOPSTRUCTW operation{};
  operation.wFunc = FO_DELETE;
  operation.pFrom = from.c_str();
  operation.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
  // Success is also judged by the folder being gone, not just by the shell's return value.
  return SHFileOperationW(&operation) == 0 &&
         GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES;
}

// The programs go first, because a running program's file cannot be deleted and it could write its
// settings again. Most results are ignored, as any of these things may be absent.
void RemoveLeftovers(const std::wstring& alsoFolder) {
  for (const char* windowClass : {kEditorWindowClass, kAgentWindowClass, kHostWindowClass}) {
    HANDLE process = OpenProcessOfWindow(windowClass);
    if (process != nullptr) {
      TerminateProcess(process, 1);
      // Termination completes asynchronously; the wait lets the process release its files before
      // the folders are deleted.
      WaitForSingleObject(process, 5000);
      CloseHandle(process);
    }
  }
  for (const char* key : {kProductKey, kUninstallKey}) {
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, key);
  }
  RegDeleteTreeA(HKEY_CURRENT_USER, kProductKey);
  HKEY run = nullptr;
  // The Run key is shared with other programs, so just the installation's two values are deleted
  // from it, not the key.
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kRunKey, 0, KEY_SET_VALUE, &run) == ERROR_SUCCESS) {
    RegDeleteValueA(run, kRunHost);
    RegDeleteValueA(run, kRunAgent);
    RegCloseKey(run);
  }
  RemoveUserFolder();
  // Double NUL-terminated lists, as the shell's file operation takes them.
  for (const std::wstring& folder :
       {std::wstring(L"C:\\Program Files\\Zolvan"), Wide(MenuFolder()), alsoFolder}) {
    // Skips the default empty `alsoFolder` and whatever is not there.
    if (folder.empty() || GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES) {
      continue;
    }
    std::wstring from = folder + L'\0';
    SHFILEOPSTRUCTW operation{};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    operation.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
    SHFileOperationW(&operation);
  }
}

}  // namespace installed
