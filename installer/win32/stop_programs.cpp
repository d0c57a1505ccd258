#include "installer/win32/stop_programs.h"

#include <windows.h>
#include <tlhelp32.h>

#include <string>

#include "common/win32/file_handle.h"
#include "common/win32/stop_signal_event.h"
#include "installer/program_stop.h"

namespace {

constexpr DWORD kLookMs = 100;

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

// The whole path of the process's program, UTF-8; empty when the process may not be asked.
std::string ImagePath(DWORD processId) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
  if (process == nullptr) {
    return {};
  }
  wchar_t path[32768];
  DWORD size = sizeof path / sizeof path[0];
  const bool read = QueryFullProcessImageNameW(process, 0, path, &size) != 0;
  CloseHandle(process);
  return read ? Utf8(path) : std::string();
}

// Whether a process of any session runs `program` from `installDir`.
bool Running(const std::string& installDir, const char* program) {
  const FileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot.valid()) {
    return true;  // not known: the caller waits, and says so when the time is up
  }
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  bool running = false;
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more && !running;
       more = Process32NextW(snapshot.get(), &entry)) {
    const std::string name = Utf8(entry.szExeFile);
    // Every process of the machine is listed ten times a second: only a namesake's path is read.
    running = entry.th32ProcessID != GetCurrentProcessId() && NamesProgram(name, program) &&
              RunsProgram(name, ImagePath(entry.th32ProcessID), installDir, program);
  }
  return running;
}

bool WaitUntilEnded(const std::string& installDir, const StopStep& step) {
  const ULONGLONG deadline = GetTickCount64() + step.waitMs;
  for (;;) {
    if (!Running(installDir, step.exeName)) {
      return true;
    }
    if (GetTickCount64() >= deadline) {
      return false;
    }
    Sleep(kLookMs);
  }
}

}  // namespace

int StopPrograms(const std::wstring& installFolder) {
  const std::string installDir = Utf8(installFolder.c_str());
  // Without it the signal could not be set: the programs of other sessions then keep running and
  // the waits below say so.
  HANDLE signal = MakeStopSignal();
  if (signal != nullptr) {
    SetEvent(signal);
  }
  bool all = true;
  for (const StopStep& step : kStopOrder) {
    if (HWND window = FindWindowA(step.windowClass, nullptr)) {
      PostMessageA(window, WM_CLOSE, 0, 0);
    }
    all = WaitUntilEnded(installDir, step) && all;
  }
  if (signal != nullptr) {
    // A program started later (the installation's own start) must not end at once.
    ResetEvent(signal);
    CloseHandle(signal);
  }
  return all ? 0 : 1;
}
