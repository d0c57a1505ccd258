// setup_helper.exe: what the installer and the uninstaller need beyond their own commands.
//
//   setup_helper stop DIR    closes the editor, the agent and the driver host of every signed-in
//                            user as their own close does (the host then releases a held chord)
//                            and waits for the processes running them from DIR to end; those
//                            that do not end in time (or all, in every session, when the stop
//                            signal cannot be had) the Restart Manager asks and then makes end,
//                            and what still runs the helper ends itself
//                            (installer/win32/stop_programs.h). 0 when none runs any more, 1 when
//                            one still runs even so.
//   setup_helper grant DIR   sets the access lists of installer/users_access.h on the settings
//                            key, on DIR and on everything DIR holds (Users read and run only;
//                            an earlier version's grants go). 0 when all are set, else 1 (key),
//                            2 (DIR) and 4 (something inside) added up.
//   setup_helper start-as-user DIR
//                            starts DIR\t63joy.exe and DIR\pindle.exe with the signed-in user's
//                            ordinary rights: through the desktop shell when the helper runs
//                            elevated, as it does under the installer, and not at all where no
//                            user's desktop is (the system account, session 0, no shell window);
//                            the Run entries start them at the next sign-in. 0 both started
//                            through the shell, 5 both started directly (the helper was not
//                            elevated), 3 none started by that rule, 1 one could not be started.
//   setup_helper check-folder DIR
//                            whether DIR may be the installation folder (installer/folder_rule.h):
//                            0 yes, 20 and up the refusal (FolderVerdictCode); changes nothing.
//   setup_helper make-folder DIR
//                            the same judgement again, then DIR (and the missing folders above
//                            it) made with the installation's protected list, or that list set
//                            on DIR, before the installer writes a file: 0, a refusal's code, or
//                            30 when it could not be made.
//   setup_helper start-editor DIR
//                            starts DIR\kelmar.exe as start-as-user starts the others (the finish
//                            page's "Start the editor"): the same codes for the one program.
//   setup_helper open-guide DIR
//                            has the desktop shell open DIR\guide\user-guide.html, so the browser
//                            runs as the signed-in user, never elevated: 0 opened, 1 not.
// Anything else ends with 16. DIR may hold any characters.
#include <windows.h>
#include <sddl.h>
#include <shellapi.h>

#include <string>

#include "common/names.h"
#include "common/win32/own_folder.h"
#include "common/win32/start_program.h"
#include "common/win32/system_libraries.h"
#include "installer/folder_rule.h"
#include "installer/users_access.h"
#include "installer/win32/folder_facts.h"
#include "installer/win32/stop_programs.h"

namespace {

constexpr int kUsage = 16;

// A descriptor from its SDDL text; freed with LocalFree.
PSECURITY_DESCRIPTOR Descriptor(const std::string& text) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorA(text.c_str(), SDDL_REVISION_1,
                                                            &descriptor, nullptr)) {
    return nullptr;
  }
  return descriptor;
}

constexpr SECURITY_INFORMATION kProtectedDacl =
    DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION;

bool GrantKey() {
  PSECURITY_DESCRIPTOR descriptor = Descriptor(AccessDescriptor(GuardedPlace::kSettingsKey));
  HKEY key = nullptr;
  bool set = false;
  if (descriptor != nullptr && RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSettingsKey, 0,
                                             WRITE_DAC | KEY_WOW64_64KEY, &key) == ERROR_SUCCESS) {
    set = RegSetKeySecurity(key, kProtectedDacl, descriptor) == ERROR_SUCCESS;
    RegCloseKey(key);
  }
  LocalFree(descriptor);
  return set;
}

// A file or folder opened to set its owner and access list: a link is opened itself, never
// followed, so that nothing outside the installation is changed.
HANDLE OpenForAccess(const std::wstring& path) {
  return CreateFileW(path.c_str(), WRITE_DAC | WRITE_OWNER | READ_CONTROL,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                     FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

bool SetDescriptor(HANDLE file, const std::string& text, SECURITY_INFORMATION what) {
  PSECURITY_DESCRIPTOR descriptor = Descriptor(text);
  const bool set = descriptor != nullptr && SetKernelObjectSecurity(file, what, descriptor) != 0;
  LocalFree(descriptor);
  return set;
}

// The installation folder itself, through a handle; false for a link in its place.
bool GrantFolder(const std::wstring& folder) {
  HANDLE file = OpenForAccess(folder);
  if (file == INVALID_HANDLE_VALUE) {
    return false;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  const bool set = GetFileInformationByHandle(file, &info) &&
                   (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0 &&
                   SetDescriptor(file, AccessDescriptor(GuardedPlace::kInstallFolder),
                                 OWNER_SECURITY_INFORMATION | kProtectedDacl);
  CloseHandle(file);
  return set;
}

// Everything the folder holds gets the entries the installation folder passes down, and the
// administrators as owner: what a user made under an earlier version's grants is theirs no more.
// A link's own list is set, what it leads to is not entered.
bool GrantInside(const std::wstring& folder, int depth) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    return false;
  }
  bool complete = true;
  do {
    const std::wstring name = found.cFileName;
    if (name == L"." || name == L"..") {
      continue;
    }
    const std::wstring path = folder + L"\\" + name;
    HANDLE file = OpenForAccess(path);
    BY_HANDLE_FILE_INFORMATION info{};
    if (file == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(file, &info)) {
      complete = false;
      if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
      }
      continue;
    }
    const bool isFolder = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const bool isLink = (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    // Set also on a file with a second name elsewhere (a user could only link a file of their
    // own): the one file is then read-only to users under both names, so neither name lets a user
    // change what the first-start copy hands another user.
    complete = SetDescriptor(file, InsideInstallDescriptor(isFolder),
                             OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION |
                                 UNPROTECTED_DACL_SECURITY_INFORMATION) &&
               complete;
    CloseHandle(file);
    if (isFolder && !isLink && depth < kDeepestGuardedFolder) {
      complete = GrantInside(path, depth + 1) && complete;
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return complete;
}

// An administrator's rights to take over what a user owns and whose list shuts the administrators
// out (an earlier version's profiles); the installer runs elevated, so both are there to enable.
void EnableTakeOver() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES, &token)) {
    return;
  }
  for (const char* name : {SE_TAKE_OWNERSHIP_NAME, SE_RESTORE_NAME}) {
    TOKEN_PRIVILEGES privileges{};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    if (LookupPrivilegeValueA(nullptr, name, &privileges.Privileges[0].Luid)) {
      AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr);
    }
  }
  CloseHandle(token);
}

int GrantAll(const std::wstring& installDir) {
  EnableTakeOver();
  int failed = 0;
  failed |= GrantKey() ? 0 : 1;
  if (!GrantFolder(installDir)) {
    return failed | 2;  // nothing inside is entered through a folder that is not what it seems
  }
  failed |= GrantInside(installDir, 1) ? 0 : 4;
  return failed;
}

int StartAsUser(const std::wstring& installDir) {
  int started = 0;
  int byShell = 0;
  int skipped = 0;
  for (const char* program : {kDriverHostExe, kAgentExe}) {
    switch (StartUserProgram(installDir + L"\\" + WidenAnsi(program))) {
      case StartOutcome::kStarted:
        ++started;
        break;
      case StartOutcome::kStartedByShell:
        ++byShell;
        break;
      case StartOutcome::kNotStarted:
        ++skipped;
        break;
      case StartOutcome::kFailed:
        break;
    }
  }
  if (byShell == 2) {
    return 0;
  }
  if (started == 2) {
    return 5;
  }
  return skipped == 2 ? 3 : 1;
}

int StartEditorAsUser(const std::wstring& installDir) {
  switch (StartUserProgram(installDir + L"\\" + WidenAnsi(kEditorExe))) {
    case StartOutcome::kStartedByShell:
      return 0;
    case StartOutcome::kStarted:
      return 5;
    case StartOutcome::kNotStarted:
      return 3;
    case StartOutcome::kFailed:
      break;
  }
  return 1;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  RestrictLibrarySearch();
  // Delay-loaded (CMakeLists.txt): taken from the system folder now, so that its first call finds
  // it loaded, even on a system without the safe search, where its own folder would come first.
  LoadSystemLibrary(L"RstrtMgr.dll");
  int count = 0;
  LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
  if (args == nullptr) {
    return kUsage;
  }
  const std::wstring verb = count >= 2 ? args[1] : L"";
  const std::wstring dir = count == 3 ? args[2] : L"";
  LocalFree(args);
  if (count == 3 && verb == L"stop" && !dir.empty()) {
    return StopPrograms(dir);
  }
  if (count == 3 && verb == L"grant" && !dir.empty()) {
    return GrantAll(dir);
  }
  if (count == 3 && verb == L"check-folder" && !dir.empty()) {
    return FolderVerdictCode(JudgeInstallFolder(ReadInstallFolderFacts(dir)));
  }
  if (count == 3 && verb == L"make-folder" && !dir.empty()) {
    return MakeInstallFolder(dir);
  }
  if (count == 3 && verb == L"start-editor" && !dir.empty()) {
    return StartEditorAsUser(dir);
  }
  if (count == 3 && verb == L"open-guide" && !dir.empty()) {
    return StartThroughDesktopShell(dir + L"\\guide\\user-guide.html", L"") ? 0 : 1;
  }
  if (count == 3 && verb == L"start-as-user" && !dir.empty()) {
    return StartAsUser(dir);
  }
  return kUsage;
}
