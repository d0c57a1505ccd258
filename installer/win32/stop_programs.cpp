#include "installer/win32/stop_programs.h"

#include <windows.h>
#include <restartmanager.h>
#include <tlhelp32.h>

#include <string>
#include <utility>
#include <vector>

#include "common/win32/file_handle.h"
#include "common/win32/held_input_store.h"
#include "common/win32/link_identity.h"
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

// A process of the list, opened once by its id: its program's path is read, it is waited for and
// ended through this one handle, so a process that ended and whose id the system gave to another
// is never taken for it.
class ListedProcess {
 public:
  explicit ListedProcess(DWORD id) : id_(id) {
    // Ending it may not be granted (another user's process without the debug right): then the
    // handle still tells its program and its end.
    for (const DWORD access : {PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE | SYNCHRONIZE,
                               PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE}) {
      if ((handle_ = OpenProcess(access, FALSE, id)) != nullptr) {
        break;
      }
    }
  }
  ~ListedProcess() {
    if (handle_ != nullptr) {
      CloseHandle(handle_);
    }
  }
  ListedProcess(ListedProcess&& other) noexcept
      : id_(other.id_), handle_(std::exchange(other.handle_, nullptr)) {}
  ListedProcess(const ListedProcess&) = delete;
  ListedProcess& operator=(const ListedProcess&) = delete;
  ListedProcess& operator=(ListedProcess&&) = delete;

  DWORD id() const { return id_; }
  HANDLE handle() const { return handle_; }

  // The final path of its program, UTF-8; empty when the process may not be asked.
  std::string ImagePath() const {
    if (handle_ == nullptr) {
      return {};
    }
    std::vector<wchar_t> path(32768);
    DWORD size = static_cast<DWORD>(path.size());
    if (QueryFullProcessImageNameW(handle_, 0, path.data(), &size) == 0) {
      return {};
    }
    return Utf8(FinalPath(std::wstring(path.data(), size)).c_str());
  }
  bool Ended() const {
    return handle_ != nullptr && WaitForSingleObject(handle_, 0) == WAIT_OBJECT_0;
  }
  void Terminate() const {
    if (handle_ != nullptr && !Ended()) {
      TerminateProcess(handle_, kEndedByHelper);
    }
  }

 private:
  DWORD id_;
  HANDLE handle_ = nullptr;
};

// The processes of every session that run `program` from `installDir` (its final path, UTF-8).
// False when the list could not be had.
bool Processes(const std::string& installDir, const char* program,
               std::vector<ListedProcess>* processes) {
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
    if (entry.th32ProcessID == GetCurrentProcessId() || !NamesProgram(name, program)) {
      continue;
    }
    ListedProcess process(entry.th32ProcessID);
    // Ended since the list was made: whatever now has its id is not it.
    if (!process.Ended() && RunsProgram(name, process.ImagePath(), installDir, program)) {
      processes->push_back(std::move(process));
    }
  }
  return true;
}

// Whether a process of any session runs `program` from `installDir`.
bool Running(const std::string& installDir, const char* program) {
  std::vector<ListedProcess> processes;
  // Not known: the caller waits, and goes on as if it ran.
  return !Processes(installDir, program, &processes) || !processes.empty();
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
  std::vector<ListedProcess> processes;
  Processes(installDir, program, &processes);
  for (const ListedProcess& process : processes) {
    process.Terminate();
  }
}

// A driver host of the helper's own session, noted before the step: once it is gone, what its
// record still holds is released (installer/program_stop.h).
struct HeldInputOwner {
  std::string userSid;  // the hive its record is in; empty: the helper's own
  std::uint32_t session = 0;
};

std::vector<HeldInputOwner> HeldInputOwners(const std::string& installDir, const char* program) {
  std::vector<HeldInputOwner> owners;
  DWORD ownSession = 0;
  if (!ProcessIdToSessionId(GetCurrentProcessId(), &ownSession)) {
    return owners;
  }
  std::vector<ListedProcess> processes;
  Processes(installDir, program, &processes);
  for (const ListedProcess& process : processes) {
    DWORD session = 0;
    if (!ProcessIdToSessionId(process.id(), &session) ||
        !ReplaysHeldInput(program, session, ownSession)) {
      continue;
    }
    HeldInputOwner owner;
    owner.session = session;
    char sid[kSidTextCapacity] = {};
    if (ProcessUserSid(process.handle(), sid)) {
      owner.userSid = sid;
    }
    owners.push_back(owner);
  }
  return owners;
}

void ReplayHeldInputOf(const HeldInputOwner& owner) {
  HKEY hive = nullptr;
  if (!owner.userSid.empty() && RegOpenKeyExA(HKEY_USERS, owner.userSid.c_str(), 0,
                                              KEY_READ | KEY_SET_VALUE, &hive) == ERROR_SUCCESS) {
    ReplayHeldInput(hive, owner.session);
    RegCloseKey(hive);
  } else {
    ReplayHeldInput(HKEY_CURRENT_USER, owner.session);
  }
}

// Ends `step`'s programs, each stage as program_stop.h says, until none runs.
bool EndProcesses(const std::wstring& folder, const std::string& installDir, const StopStep& step,
                  bool signalSet) {
  const std::wstring file = folder + L"\\" + WidenAnsi(step.exeName);
  for (StopStage stage = FirstStopStage(signalSet); stage != StopStage::kGiveUp;
       stage = NextStopStage(stage)) {
    if (stage != StopStage::kClose && !Running(installDir, step.exeName)) {
      return true;
    }
    // At kClose the signal went out before the first step, and WM_CLOSE before this stage.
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

// The step: WM_CLOSE on this desktop, the stages, and the releases of hosts ended by force.
bool EndStep(const std::wstring& folder, const std::string& installDir, const StopStep& step,
             bool signalSet) {
  // On the helper's own desktop, for programs of an earlier version that do not watch the signal.
  if (HWND window = FindWindowA(step.windowClass, nullptr)) {
    PostMessageA(window, WM_CLOSE, 0, 0);
  }
  const std::vector<HeldInputOwner> owners = HeldInputOwners(installDir, step.exeName);
  const bool ended = EndProcesses(folder, installDir, step, signalSet);
  if (ended) {
    // What a host ended by force still held goes up now; one that ended as asked left nothing.
    for (const HeldInputOwner& owner : owners) {
      ReplayHeldInputOf(owner);
    }
  }
  return ended;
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
