// What the agent's Wine tests share: starting the agent, writing the published map, finding the
// agent's message box.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/wine/support/fake_driver.h"
#include "tests/wine/support/wine_test.h"

namespace agent_test {

inline constexpr char kAgentClass[] = "Zolvan_Enable_Device";

// Starts pindle.exe and waits for its window; the window is nullptr when it did not come.
struct RunningAgent {
  wt::Process process;
  HWND window = nullptr;
};
RunningAgent StartAgent();

// Writes "ButtonMap" (binary) under the settings key, in the user's own hive unless told;
// true on success.
bool WriteButtonMap(const std::vector<std::uint8_t>& map, HKEY hive = HKEY_CURRENT_USER);

// A map of `records` packed records; record r gets one step per entry of `steps` (key bytes).
struct PackedStepList {
  int record;
  std::vector<std::vector<std::uint8_t>> steps;
};
std::vector<std::uint8_t> PackedMap(int records, const std::vector<PackedStepList>& content);

// The shown message box with the caption (UTF-8), waiting up to `timeoutMs`.
HWND WaitForMessageBox(const std::string& caption, DWORD timeoutMs);

// Reads a whole file of the installation directory; empty when missing.
std::string ReadInstallFile(const std::string& relative);
bool WriteInstallFile(const std::string& relative, const std::string& text);

// The controls the agent sends before each table: the key timing's, the hold's, the timed macros'
// and the shift set's, which have tests of their own.
bool SentBeforeEachTable(std::uint32_t code);
// The driver control calls (kind 1) but those sent before each table, and the joystick polls
// (kind 2), that the fake driver served.
std::vector<FakeDriver::Call> ControlCalls(const FakeDriver& driver);
std::vector<FakeDriver::Call> JoystickPolls(const FakeDriver& driver);
bool WaitForControlCalls(const FakeDriver& driver, std::size_t count, DWORD timeoutMs);
// Whether the call switches macro output to `value`.
bool IsEnable(const FakeDriver::Call& call, std::uint32_t value);

// Top-level windows of the class.
int CountWindows(const char* className);

}  // namespace agent_test
