/*
 * Runs the registered tests and gives them their means to act on the programs under test. Tests
 * enter a list during static initialisation; main then calls the selected ones in turn and judges
 * each by whether the shared failure counter moved while it ran. Screenshots and X input go to the
 * harness as request files in the run directory, and the calling test blocks until the answer file
 * appears or the wait runs out.
 */
#include "tests/wine/support/wine_test.h"

#include <shlobj.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "common/win32/own_folder.h"
#include "common/win32/user_folder.h"

namespace wt {
namespace {

struct Registered {
  const char* name;
  TestFunction function;
};

// Built on the first call, because WT_TEST registers from static initialisers in other source
// files, which may run before the globals of this one are ready.
std::vector<Registered>& Tests() {
  static std::vector<Registered> tests;
  return tests;
}

// The labels of the open Case objects, outermost first.
std::vector<std::string>& CaseLabels() {
  static std::vector<std::string> labels;
  return labels;
}

// Counts failed checks over the whole run and is not reset between tests.
int g_failures = 0;

std::string Environment(const char* name) {
  char buffer[MAX_PATH * 2];
  const DWORD length = GetEnvironmentVariableA(name, buffer, sizeof buffer);
  // For a buffer that is too small the call returns the size needed, so a value that does not fit
  // yields an empty string, as an unset one does.
  return length > 0 && length < sizeof buffer ? std::string(buffer, length) : std::string();
}

// Writes a request for the harness and waits for its answer (the command's exit code).
bool Request(const std::string& body) {
  // With the process id it makes each request's name distinct: the second request of process 312
  // is "312-2".
  static unsigned serial = 0;
  const std::string runDir = Environment("BRANNOC_RUN_DIR");
  if (runDir.empty()) {
    std::printf("  (no BRANNOC_RUN_DIR: not run by the harness)\n");
    return false;
  }
  const std::string base = runDir + "\\requests\\" + std::to_string(GetCurrentProcessId()) + "-" +
                           std::to_string(++serial);
  const std::string temporary = base + ".tmp";
  HANDLE file = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return false;
  }
  DWORD written = 0;
  const BOOL ok = WriteFile(file, body.data(), static_cast<DWORD>(body.size()), &written, nullptr);
  CloseHandle(file);
  // The request gets its .req name only once it is written and closed, so a reader looking for
  // that name cannot meet half of it.
  if (!ok || !MoveFileA(temporary.c_str(), (base + ".req").c_str())) {
    return false;
  }

  const std::string done = base + ".done";
  if (!WaitUntil([&] { return GetFileAttributesA(done.c_str()) != INVALID_FILE_ATTRIBUTES; },
                 20000)) {
    return false;
  }
  char answer[16] = {};
  file = CreateFileA(done.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return false;
  }
  DWORD read = 0;
  ReadFile(file, answer, sizeof answer - 1, &read, nullptr);
  CloseHandle(file);
  DeleteFileA(done.c_str());
  // atoi also gives 0 for empty text, so without the check on read an empty answer would pass for
  // exit code 0.
  return std::atoi(answer) == 0 && read > 0;
}

}  // namespace

bool RegisterTest(const char* name, TestFunction function) {
  Tests().push_back({name, function});
  return true;
}

// Only counts and prints; the test goes on unless its caller returns, as WT_REQUIRE does. Open
// labels "row 1" and "left" print as "[case: row 1 / left]".
void Fail(const char* file, int line, const std::string& what) {
  ++g_failures;
  std::string where;
  for (const std::string& label : CaseLabels()) {
    where += (where.empty() ? "" : " / ") + label;
  }
  std::printf("%s:%d: FAILED %s%s%s\n", file, line, what.c_str(),
              where.empty() ? "" : "  [case: ", where.empty() ? "" : (where + "]").c_str());
  std::fflush(stdout);
}

Case::Case(std::string label) {
  CaseLabels().push_back(std::move(label));
}
Case::~Case() {
  // Removes this object's own label only if Case objects end in reverse order of creation, as
  // locals in nested scopes do.
  CaseLabels().pop_back();
}

std::string InstallDir() {
  return Environment("BRANNOC_INSTALL_DIR");
}
std::string InstallPath(const std::string& relative) {
  return InstallDir() + "\\" + relative;
}

std::string UserDir() {
  // The programs' own first start: whichever comes first, the test or a program, the folder holds
  // the same afterwards.
  const std::string folder = PrepareUserFolder(WidenAnsi(InstallDir()));
  SHCreateDirectoryExA(nullptr, folder.c_str(), nullptr);
  return folder;
}
std::string UserPath(const std::string& relative) {
  return UserDir() + "\\" + relative;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return std::nullopt;
  }
  std::string bytes;
  char chunk[4096];
  DWORD got = 0;
  // A successful read of 0 bytes marks the end of the file.
  while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) {
    bytes.append(chunk, got);
  }
  CloseHandle(file);
  return bytes;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return false;
  }
  DWORD written = 0;
  const BOOL ok =
      WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  return ok != 0 && written == bytes.size();
}

bool TakeScreenshot(const std::string& name) {
  return Request("shot\n" + name + "\n");
}

bool Xdotool(std::initializer_list<std::string> args) {
  // The command stands on the first line and each argument on its own: "key", "ctrl+c" becomes
  // three lines. An argument may therefore hold spaces but no line break.
  std::string body = "xdotool\n";
  for (const std::string& arg : args) {
    body += arg + "\n";
  }
  return Request(body);
}

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs, DWORD stepMs) {
  const ULONGLONG end = GetTickCount64() + timeoutMs;
  for (;;) {
    // Tested before the clock, so the condition is tried at least once, even with a timeout of 0,
    // and again after the last sleep.
    if (condition()) {
      return true;
    }
    if (GetTickCount64() >= end) {
      return false;
    }
    Sleep(stepMs);
  }
}

HWND WaitForWindow(const char* className, DWORD timeoutMs) {
  HWND window = nullptr;
  WaitUntil([&] { return (window = FindWindowA(className, nullptr)) != nullptr; }, timeoutMs);
  return window;
}

Process::~Process() {
  Kill();
}

// Leaves the other object empty, so its destructor neither ends the process nor closes the handles
// now held here.
Process::Process(Process&& other) noexcept : info_(std::exchange(other.info_, {})) {}

Process& Process::operator=(Process&& other) noexcept {
  // Without this test, assigning an object to itself would kill the process it should keep.
  if (this != &other) {
    Kill();
    info_ = std::exchange(other.info_, {});
  }
  return *this;
}

Process Process::Start(const std::string& exe, const std::string& arguments,
                       const std::string& directory) {
  Process process;
  // The quotes keep an installation path with spaces together as the program's name, since no
  // separate application name is passed below.
  std::string commandLine = "\"";
  commandLine += InstallPath(exe);
  commandLine += '"';
  if (!arguments.empty()) {
    commandLine += ' ' + arguments;
  }
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  const std::string folder = directory.empty() ? InstallDir() : directory;
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.empty() ? nullptr : folder.c_str(), &startup, &process.info_)) {
    std::printf("  cannot start %s: error %lu\n", commandLine.c_str(), GetLastError());
    // After a failed start the object counts as not started: Wait returns false and Kill does
    // nothing.
    process.info_ = {};
  }
  return process;
}

// The handles stay open afterwards, so it can be called again after a timeout.
bool Process::Wait(DWORD timeoutMs, DWORD* exitCode) {
  if (!started() || WaitForSingleObject(info_.hProcess, timeoutMs) != WAIT_OBJECT_0) {
    return false;
  }
  return GetExitCodeProcess(info_.hProcess, exitCode) != 0;
}

void Process::Kill() {
  if (!started()) {
    return;
  }
  // A wait of 0 ms only asks whether the process still runs; one that has already ended just has
  // its handles closed.
  if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
    TerminateProcess(info_.hProcess, 1);
    // TerminateProcess returns before the process is gone, so this gives it up to 5 s to end.
    WaitForSingleObject(info_.hProcess, 5000);
  }
  CloseHandle(info_.hThread);
  CloseHandle(info_.hProcess);
  // Makes a second call harmless, such as the destructor's after an explicit Kill.
  info_ = {};
}

}  // namespace wt

int main(int argc, char** argv) {
  using wt::Tests;
  int ran = 0;
  int failedTests = 0;
  for (const auto& test : Tests()) {
    // Without arguments every test runs; otherwise the name must equal one of them exactly, case
    // included.
    bool selected = argc < 2;
    for (int i = 1; i < argc; ++i) {
      selected = selected || std::strcmp(argv[i], test.name) == 0;
    }
    if (!selected) {
      continue;
    }
    std::printf("[ RUN    ] %s\n", test.name);
    std::fflush(stdout);
    const int before = wt::g_failures;
    test.function();
    ++ran;
    // Two failed checks in one test raise g_failures by 2 but failedTests by 1.
    const bool failed = wt::g_failures != before;
    failedTests += failed ? 1 : 0;
    std::printf("[ %s ] %s\n", failed ? "FAILED" : "    OK", test.name);
    std::fflush(stdout);
  }
  // A mistyped test name must not pass as success.
  if (ran == 0) {
    std::printf("no test ran (none defined, or none matched the names given)\n");
    return 1;
  }
  std::printf("%d of %d tests failed\n", failedTests, ran);
  return failedTests == 0 ? 0 : 1;
}
