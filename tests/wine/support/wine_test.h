// A small check-and-report library for test programs that run under Wine (tools/wine/harness.sh).
//
//   #include "tests/wine/support/wine_test.h"
//   WT_TEST(AgentSendsTableOnReload) {
//     for (const auto& row : kRows) {
//       wt::Case c(row.label);            // named in every failure inside this scope
//       WT_CHECK_EQ(Compute(row.in), row.out);
//     }
//     WT_REQUIRE(wt::WaitForWindow("Zolvan_Enable_Device", 5000));  // ends this test on failure
//   }
//
// The library's main() runs every WT_TEST in the order of definition (or those named on the
// command line) and exits with 1 when any check failed or no test ran.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <optional>
#include <string>
#include <type_traits>

namespace wt {

using TestFunction = void (*)();
bool RegisterTest(const char* name, TestFunction function);

// Records a failed check of the running test and prints it with the open case labels.
void Fail(const char* file, int line, const std::string& what);

// Labels a stretch of a test (a table row); labels nest.
class Case {
 public:
  explicit Case(std::string label);
  ~Case();
  Case(const Case&) = delete;
  Case& operator=(const Case&) = delete;
};

template <typename T>
std::string Show(const T& value) {
  std::ostringstream out;
  if constexpr (std::is_enum_v<T>) {
    out << static_cast<long long>(value);
  } else if constexpr (std::is_same_v<T, bool>) {
    out << (value ? "true" : "false");
  } else if constexpr (std::is_integral_v<T>) {
    out << static_cast<long long>(value) << " (0x" << std::hex
        << static_cast<unsigned long long>(value) << ")";
  } else {
    out << value;
  }
  return out.str();
}

// The installation directory (no trailing backslash) and a path inside it.
std::string InstallDir();
std::string InstallPath(const std::string& relative);
// The prefix user's own folder for the game index and the profiles, as the programs find it
// (%APPDATA%\Zolvan\Brannoc 2), and a path inside it. The harness empties it before each run; the
// first call does what a program's first start does (copies the installation's index and
// profile\ into it, when it holds no index) and makes the folder when still missing.
std::string UserDir();
std::string UserPath(const std::string& relative);

// A whole file's bytes (read while others may still write it); nullopt when it cannot be opened.
std::optional<std::string> ReadWholeFile(const std::string& path);
// Replaces a file with `bytes`; false when it cannot be created or written whole.
bool WriteWholeFile(const std::string& path, const std::string& bytes);

// Asks the harness for a screenshot of the whole display, saved as shots/<name>.png of the run.
bool TakeScreenshot(const std::string& name);
// Asks the harness to run xdotool with these arguments (real X input, e.g. {"key", "ctrl+c"}).
bool Xdotool(std::initializer_list<std::string> args);

// Polls `condition` every `stepMs` until it holds (true) or `timeoutMs` passed (false).
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs, DWORD stepMs = 20);
// The first top-level window of the class, waiting up to `timeoutMs`; nullptr if none came.
HWND WaitForWindow(const char* className, DWORD timeoutMs);

// A program of the installation directory, started by the test; ended when this object goes.
class Process {
 public:
  Process() = default;
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  Process(Process&& other) noexcept;
  Process& operator=(Process&& other) noexcept;

  // Starts InstallPath(exe) with the arguments, in `directory` (empty: the installation
  // directory).
  static Process Start(const std::string& exe, const std::string& arguments = "",
                       const std::string& directory = "");
  bool started() const { return info_.hProcess != nullptr; }
  DWORD id() const { return info_.dwProcessId; }
  // Waits for the end: true and the exit code, or false after `timeoutMs`.
  bool Wait(DWORD timeoutMs, DWORD* exitCode);
  void Kill();

 private:
  PROCESS_INFORMATION info_{};
};

}  // namespace wt

#define WT_TEST(name)                                                   \
  static void name();                                                   \
  static const bool name##_registered = wt::RegisterTest(#name, &name); \
  static void name()

#define WT_CHECK(condition)                                     \
  do {                                                          \
    if (!(condition)) wt::Fail(__FILE__, __LINE__, #condition); \
  } while (0)

#define WT_CHECK_EQ(actual, expected)                                                 \
  do {                                                                                \
    const auto& wt_actual = (actual);                                                 \
    const auto& wt_expected = (expected);                                             \
    if (!(wt_actual == wt_expected))                                                  \
      wt::Fail(__FILE__, __LINE__,                                                    \
               std::string(#actual " == " #expected ": got ") + wt::Show(wt_actual) + \
                   ", expected " + wt::Show(wt_expected));                            \
  } while (0)

// Like WT_CHECK, but ends the test at once: for preconditions the rest depends on.
#define WT_REQUIRE(condition)                                \
  do {                                                       \
    if (!(condition)) {                                      \
      wt::Fail(__FILE__, __LINE__, "required: " #condition); \
      return;                                                \
    }                                                        \
  } while (0)
