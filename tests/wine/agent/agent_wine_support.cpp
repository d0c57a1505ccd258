/*
 * Lets tests start the agent, prepare the registry and installation files it works from, and watch
 * what follows. Packed maps are built in memory and then written to the registry. What the agent
 * sends is judged from the fake driver's call log, filtered by kind and, for control calls,
 * stripped of the settings that go with each table, so tests can index and count the remaining
 * calls directly.
 */
#include "tests/wine/agent/agent_wine_support.h"

#include <cstring>

#include "common/control_codes.h"

namespace agent_test {

RunningAgent StartAgent() {
  RunningAgent agent;
  agent.process = wt::Process::Start("pindle.exe");
  // A failed start returns at once instead of waiting out the window's ten seconds; a null window
  // covers both failures.
  if (agent.process.started()) {
    agent.window = wt::WaitForWindow(kAgentClass, 10000);
  }
  return agent;
}

bool WriteButtonMap(const std::vector<std::uint8_t>& map, HKEY hive) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(hive, "SOFTWARE\\Zolvan\\Brannoc 2\\CurrentVersion", 0, nullptr, 0,
                      KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const LONG status =
      RegSetValueExA(key, "ButtonMap", 0, REG_BINARY, map.data(), static_cast<DWORD>(map.size()));
  RegCloseKey(key);
  return status == ERROR_SUCCESS;
}

std::vector<std::uint8_t> PackedMap(int records, const std::vector<PackedStepList>& content) {
  std::vector<std::uint8_t> map(std::size_t{91} * records, 0);
  for (const PackedStepList& list : content) {
    // Each record takes 91 bytes: the total key count, ten step lengths, then the keys from offset
    // 11. Record 4 with steps {0x1E} and {0x30} starts at 364, gets 2, 1, 1 there and its keys at
    // 375 and 376. Nothing is bounds-checked, so callers must keep to ten steps, 80 keys and a
    // record below `records`.
    std::uint8_t* p = map.data() + std::size_t{91} * list.record;
    int at = 11;
    for (std::size_t j = 0; j < list.steps.size(); ++j) {
      p[1 + j] = static_cast<std::uint8_t>(list.steps[j].size());
      p[0] = static_cast<std::uint8_t>(p[0] + list.steps[j].size());
      for (std::uint8_t key : list.steps[j]) {
        p[at++] = key;
      }
    }
  }
  return map;
}

HWND WaitForMessageBox(const std::string& caption, DWORD timeoutMs) {
  wchar_t wide[512] = {};
  MultiByteToWideChar(CP_UTF8, 0, caption.c_str(), -1, wide, 512);
  HWND box = nullptr;
  // Visible only once its set-up (buttons made and dropped) is over.
  wt::WaitUntil(
      [&] { return (box = FindWindowW(L"#32770", wide)) != nullptr && IsWindowVisible(box); },
      timeoutMs);
  return box;
}

std::string ReadInstallFile(const std::string& relative) {
  return wt::ReadWholeFile(wt::InstallPath(relative)).value_or("");
}

bool WriteInstallFile(const std::string& relative, const std::string& text) {
  return wt::WriteWholeFile(wt::InstallPath(relative), text);
}

namespace {

std::vector<FakeDriver::Call> CallsOfKind(const FakeDriver& driver, std::uint32_t kind) {
  std::vector<FakeDriver::Call> calls = driver.Calls();
  std::erase_if(calls, [kind](const FakeDriver::Call& call) { return call.kind != kind; });
  return calls;
}

}  // namespace

bool SentBeforeEachTable(std::uint32_t code) {
  return code == IOCTL_SET_TICK_PERIOD || code == IOCTL_SET_HOLD_BUTTONS ||
         code == IOCTL_SET_TIMED_MACROS || code == IOCTL_SET_SHIFT_SET;
}

std::vector<FakeDriver::Call> ControlCalls(const FakeDriver& driver) {
  // These tests follow the tables and the output switch.
  std::vector<FakeDriver::Call> calls = CallsOfKind(driver, 1);
  std::erase_if(calls, [](const FakeDriver::Call& call) { return SentBeforeEachTable(call.code); });
  return calls;
}

std::vector<FakeDriver::Call> JoystickPolls(const FakeDriver& driver) {
  return CallsOfKind(driver, 2);
}

bool WaitForControlCalls(const FakeDriver& driver, std::size_t count, DWORD timeoutMs) {
  // Each poll filters a fresh list, so the count runs from the last ClearCalls, and more than
  // `count` calls also satisfy it.
  return wt::WaitUntil([&] { return ControlCalls(driver).size() >= count; }, timeoutMs, 5);
}

bool IsEnable(const FakeDriver::Call& call, std::uint32_t value) {
  std::uint32_t got = 0;
  // The size test comes before the copy, which needs exactly four bytes.
  if (call.kind != 1 || call.code != 0x8003 || call.in.size() != sizeof got) {
    return false;
  }
  std::memcpy(&got, call.in.data(), sizeof got);
  return got == value;
}

namespace {

struct WindowSearch {
  const char* className;
  int count;
};

BOOL CALLBACK CountWindowOfClass(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<WindowSearch*>(data);  // NOLINT(performance-no-int-to-ptr)
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  if (lstrcmpA(name, search->className) == 0) {
    ++search->count;
  }
  // TRUE keeps the enumeration going; FALSE would stop it at the first match.
  return TRUE;
}

}  // namespace

int CountWindows(const char* className) {
  WindowSearch search{className, 0};
  EnumWindows(CountWindowOfClass, reinterpret_cast<LPARAM>(&search));
  return search.count;
}

}  // namespace agent_test
