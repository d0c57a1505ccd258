/*
 * Compares the user SID of this process with that of the process owning the shell window, and from
 * that lets the editor run, restarts it or refuses. ReadAccount gathers the facts,
 * ChooseAccountStep turns them into a step and RunsAsDesktopUser carries it out. A restart passes
 * kRestartedArgument, which Restarted finds on the new process's command line, so the second run
 * knows what it is.
 */
#include "editor/win32/app/desktop_user.h"

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "common/win32/start_program.h"
#include "editor/session/desktop_account.h"
#include "editor/store/string_ids.h"
#include "editor/win32/platform/win32_editor_platform.h"

namespace {

// Marks the run the desktop's shell starts, so that it never asks for another restart.
constexpr wchar_t kRestartedArgument[] = L"--as-desktop-user";

// The first GetTokenInformation call only reports the size needed; the second fills the buffer.
// Empty when the token or its user cannot be read. The SID pointer leads into this same buffer, so
// a copy of the vector would still point into the original.
std::vector<BYTE> UserOfProcess(HANDLE process) {
  std::vector<BYTE> user;
  HANDLE token = nullptr;
  if (!OpenProcessToken(process, TOKEN_QUERY, &token)) {
    return user;
  }
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  user.resize(size);
  if (size == 0 || !GetTokenInformation(token, TokenUser, user.data(), size, &size)) {
    user.clear();
  }
  CloseHandle(token);
  return user;
}

bool Restarted() {
  int count = 0;
  LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
  bool restarted = false;
  for (int i = 1; args != nullptr && i < count; ++i) {
    restarted = restarted || std::wstring(args[i]) == kRestartedArgument;
  }
  LocalFree(args);
  return restarted;
}

EditorAccount ReadAccount() {
  EditorAccount account{};
  account.restarted = Restarted();
  const HWND shell = GetShellWindow();
  DWORD shellProcessId = 0;
  account.shellFound = shell != nullptr && GetWindowThreadProcessId(shell, &shellProcessId) != 0;
  if (!account.shellFound) {
    return account;
  }
  const std::vector<BYTE> own = UserOfProcess(GetCurrentProcess());
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, shellProcessId);
  const std::vector<BYTE> shellUser =
      process != nullptr ? UserOfProcess(process) : std::vector<BYTE>();
  if (process != nullptr) {
    CloseHandle(process);
  }
  // An unreadable user on either side leaves both flags false, and the && keeps EqualSid away from
  // an empty buffer.
  account.shellUserKnown = !own.empty() && !shellUser.empty();
  account.sameUser = account.shellUserKnown &&
                     EqualSid(reinterpret_cast<const TOKEN_USER*>(own.data())->User.Sid,
                              reinterpret_cast<const TOKEN_USER*>(shellUser.data())->User.Sid) != 0;
  return account;
}

std::wstring OwnProgram() {
  std::vector<wchar_t> name(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) {
      return {};
    }
    // A length equal to the buffer size means the name was cut: 260 characters returned for a
    // buffer of 260 doubles it to 520 and asks again.
    if (length < name.size()) {
      return std::wstring(name.data(), length);
    }
    name.resize(name.size() * 2);
  }
}

void SayWhy() {
  Win32EditorPlatform platform(GetModuleHandleW(nullptr));
  platform.ShowMessage(
      platform.LoadText(kTextOtherAccount) + "\n\n" + platform.LoadText(kTextOtherAccountAdvice),
      platform.LoadText(kTextErrorCaption), MessageIcon::kError);
}

}  // namespace

bool RunsAsDesktopUser() {
  switch (ChooseAccountStep(ReadAccount())) {
    case AccountStep::kRun:
      return true;
    case AccountStep::kRestartAsDesktopUser: {
      const std::wstring program = OwnProgram();
      if (!program.empty() && StartThroughDesktopShell(program, kRestartedArgument)) {
        return false;
      }
      SayWhy();
      return false;
    }
    case AccountStep::kRefuse:
      SayWhy();
      return false;
  }
  return false;
}
