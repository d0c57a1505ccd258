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
//                            key, DIR\profile and DIR\ProfileIndex.dat. 0 when all three are set,
//                            else 1 (key), 2 (folder) and 4 (index) added up.
//   setup_helper start-as-user DIR
//                            starts DIR\t63joy.exe and DIR\pindle.exe with the signed-in user's
//                            ordinary rights: through the desktop shell when the helper runs
//                            elevated, as it does under the installer, and not at all where no
//                            user's desktop is (the system account, session 0, no shell window);
//                            the Run entries start them at the next sign-in. 0 both started
//                            through the shell, 5 both started directly (the helper was not
//                            elevated), 3 none started by that rule, 1 one could not be started.
// Anything else ends with 16. DIR may hold any characters.
#include <windows.h>
#include <sddl.h>
#include <shellapi.h>

#include <string>

#include "common/names.h"
#include "common/win32/own_folder.h"
#include "common/win32/start_program.h"
#include "installer/users_access.h"
#include "installer/win32/stop_programs.h"

namespace {

constexpr int kUsage = 16;

// A descriptor from its SDDL text; freed with LocalFree.
PSECURITY_DESCRIPTOR Descriptor(SavedPlace place) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorA(
          AccessDescriptor(place).c_str(), SDDL_REVISION_1, &descriptor, nullptr)) {
    return nullptr;
  }
  return descriptor;
}

constexpr SECURITY_INFORMATION kProtectedDacl =
    DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION;

bool GrantKey() {
  PSECURITY_DESCRIPTOR descriptor = Descriptor(SavedPlace::kSettingsKey);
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

// On the file or folder itself, through a handle: a link planted in its place is not followed,
// and nothing already inside is touched.
bool GrantPath(const std::wstring& path, SavedPlace place) {
  PSECURITY_DESCRIPTOR descriptor = Descriptor(place);
  HANDLE file =
      CreateFileW(path.c_str(), WRITE_DAC | READ_CONTROL,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                  FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  bool set = false;
  BY_HANDLE_FILE_INFORMATION info{};
  if (descriptor != nullptr && file != INVALID_HANDLE_VALUE &&
      GetFileInformationByHandle(file, &info) &&
      (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    set = SetKernelObjectSecurity(file, kProtectedDacl, descriptor) != 0;
  }
  if (file != INVALID_HANDLE_VALUE) {
    CloseHandle(file);
  }
  LocalFree(descriptor);
  return set;
}

int GrantAll(const std::wstring& installDir) {
  int failed = 0;
  failed |= GrantKey() ? 0 : 1;
  failed |= GrantPath(installDir + L"\\profile", SavedPlace::kProfileFolder) ? 0 : 2;
  failed |=
      GrantPath(installDir + L"\\" + WidenAnsi(kGameIndexFile), SavedPlace::kGameIndex) ? 0 : 4;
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

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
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
  if (count == 3 && verb == L"start-as-user" && !dir.empty()) {
    return StartAsUser(dir);
  }
  return kUsage;
}
