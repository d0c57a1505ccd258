#include "installer/win32/stop_programs.h"

#include <windows.h>
#include <restartmanager.h>
#include <tlhelp32.h>

#include <string>
#include <vector>

#include "common/win32/file_handle.h"
#include "common/win32/own_folder.h"
#include "common/win32/stop_signal_event.h"
#include "installer/program_stop.h"

namespace {

constexpr DWORD kLookMs = 100;
// The exit code of a process the helper had to end itself.
constexpr UINT kEndedByHelper = 1;

std::string Utf8(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) {
    return {};
  }
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
  out.resize(static_cast<std::size_t>(size - 1));
  return out;
}

// The final path of a file or folder, as the system names it once open: 8.3 names, junctions and
// links resolved. `path` itself when it does not open.
std::wstring FinalPath(const std::wstring& path) {
  const FileHandle file(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.valid()) {
    return path;
  }
  std::vector<wchar_t> final(32768);
  const DWORD length =
      GetFinalPathNameByHandleW(file.get(), final.data(), static_cast<DWORD>(final.size()),
                                FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  if (length == 0 || length >= final.size()) {
    return path;
  }
  return std::wstring(final.data(), length);
}

// The final path of the process's program, UTF-8; empty when the process may not be asked.
std::string ImagePath(DWORD processId) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
  if (process == nullptr) {
    return {};
  }
  std::vector<wchar_t> path(32768);
  DWORD size = static_cast<DWORD>(path.size());
  const bool read = QueryFullProcessImageNameW(process, 0, path.data(), &size) != 0;
  CloseHandle(process);
  return read ? Utf8(FinalPath(std::wstring(path.data(), size)).c_str()) : std::string();
}

// The processes of every session that run `program` from `installDir` (its final path, UTF-8).
// False when the list could not be had.
bool Processes(const std::string& installDir, const char* program, std::vector<DWORD>* ids) {
  const FileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot.valid()) {
    return false;
  }
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more;
       more = Process32NextW(snapshot.get(), &entry)) {
    const std::string name = Utf8(entry.szExeFile);
    // Every process of the machine is listed ten times a second: only a namesake's path is read.
    if (entry.th32ProcessID != GetCurrentProcessId() && NamesProgram(name, program) &&
        RunsProgram(name, ImagePath(entry.th32ProcessID), installDir, program)) {
      ids->push_back(entry.th32ProcessID);
    }
  }
  return true;
}

// Whether a process of any session runs `program` from `installDir`.
bool Running(const std::string& installDir, const char* program) {
  std::vector<DWORD> ids;
  // Not known: the caller waits, and goes on as if it ran.
  return !Processes(installDir, program, &ids) || !ids.empty();
}

bool WaitUntilEnded(const std::string& installDir, const char* program, DWORD waitMs) {
  const ULONGLONG deadline = GetTickCount64() + waitMs;
  for (;;) {
    if (!Running(installDir, program)) {
      return true;
    }
    if (GetTickCount64() >= deadline) {
      return false;
    }
    Sleep(kLookMs);
  }
}

// The Restart Manager's shutdown of every process, in any session, that runs `file`: without
// `force` it asks them to end as the end of a session does; with it, it ends those that do not.
// What it cannot do the waits that follow show.
void RestartManagerShutdown(const std::wstring& file, bool force) {
  DWORD session = 0;
  WCHAR key[CCH_RM_SESSION_KEY + 1] = {};
  if (RmStartSession(&session, 0, key) != ERROR_SUCCESS) {
    return;
  }
  LPCWSTR files[1] = {file.c_str()};
  if (RmRegisterResources(session, 1, files, 0, nullptr, 0, nullptr) == ERROR_SUCCESS) {
    RmShutdown(session, force ? RmForceShutdown : 0, nullptr);
  }
  RmEndSession(session);
}

void TerminateAll(const std::string& installDir, const char* program) {
  std::vector<DWORD> ids;
  Processes(installDir, program, &ids);
  for (DWORD id : ids) {
    if (HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, id)) {
      TerminateProcess(process, kEndedByHelper);
      CloseHandle(process);
    }
  }
}

// Ends `step`'s programs, each stage as program_stop.h says, until none runs.
bool EndStep(const std::wstring& folder, const std::string& installDir, const StopStep& step,
             bool signalSet) {
  const std::wstring file = folder + L"\\" + WidenAnsi(step.exeName);
  // On the helper's own desktop, for programs of an earlier version that do not watch the signal.
  if (HWND window = FindWindowA(step.windowClass, nullptr)) {
    PostMessageA(window, WM_CLOSE, 0, 0);
  }
  for (StopStage stage = FirstStopStage(signalSet); stage != StopStage::kGiveUp;
       stage = NextStopStage(stage)) {
    if (stage != StopStage::kClose && !Running(installDir, step.exeName)) {
      return true;
    }
    // At kClose the signal went out before the first step and WM_CLOSE above.
    if (stage == StopStage::kAsk || stage == StopStage::kForce) {
      RestartManagerShutdown(file, stage == StopStage::kForce);
    } else if (stage == StopStage::kTerminate) {
      TerminateAll(installDir, step.exeName);
    }
    if (WaitUntilEnded(installDir, step.exeName, StopStageWaitMs(stage, step, signalSet))) {
      return true;
    }
  }
  return false;
}

}  // namespace

int StopPrograms(const std::wstring& installFolder) {
  std::wstring folder = installFolder;
  while (!folder.empty() && (folder.back() == L'\\' || folder.back() == L'/')) {
    folder.pop_back();
  }
  // Compared in the form the system gives the programs' own files.
  const std::string installDir = Utf8(FinalPath(folder).c_str());
  // Without it (a user made the name first) the programs of other sessions do not hear the close:
  // the Restart Manager reaches them.
  HANDLE signal = MakeStopSignal();
  const bool signalSet = signal != nullptr && SetEvent(signal) != 0;
  bool all = true;
  for (const StopStep& step : kStopOrder) {
    all = EndStep(folder, installDir, step, signalSet) && all;
  }
  if (signal != nullptr) {
    // A program started later (the installation's own start) must not end at once.
    ResetEvent(signal);
    CloseHandle(signal);
  }
  return all ? 0 : 1;
}
