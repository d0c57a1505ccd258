#include "common/win32/held_input_store.h"

#include <cstring>

#include "common/win32/session_key.h"

namespace {

constexpr DWORD kRecordBytes = sizeof(HeldInputRecord);

std::uint64_t StartTime(HANDLE process) {
  FILETIME created{}, exited{}, kernel{}, user{};
  if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) {
    return 0;
  }
  return (static_cast<std::uint64_t>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

// Whether the process a record names still runs. Not to be told (no right to look) counts as
// running: its own host then releases what it holds, or the next one does.
bool WriterRuns(const HeldInputWriter& writer, void* /*context*/) {
  HANDLE process =
      OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, writer.processId);
  if (process == nullptr) {
    return GetLastError() != ERROR_INVALID_PARAMETER;  // that id names no process
  }
  const bool runs =
      WaitForSingleObject(process, 0) == WAIT_TIMEOUT && StartTime(process) == writer.started;
  CloseHandle(process);
  return runs;
}

std::string SessionName(std::uint32_t session) {
  return std::to_string(session);
}

// The mouse event that lets `button` (a kHeldMouse* bit) go; the X buttons by their number.
void MouseUp(std::uint8_t button, MOUSEINPUT& mi) {
  switch (button) {
    case kHeldMouseLeft:
      mi.dwFlags = MOUSEEVENTF_LEFTUP;
      break;
    case kHeldMouseRight:
      mi.dwFlags = MOUSEEVENTF_RIGHTUP;
      break;
    case kHeldMouseMiddle:
      mi.dwFlags = MOUSEEVENTF_MIDDLEUP;
      break;
    default:
      mi.dwFlags = MOUSEEVENTF_XUP;
      mi.mouseData = button == kHeldMouseX1 ? XBUTTON1 : XBUTTON2;
      break;
  }
}

// In one call, in HeldReleases' order: the mouse buttons (no move), then the key-ups by scan
// code, with the virtual key of the layout of the window in front as the host sends them (Wine
// makes no character of a scan code without one).
void SendReleases(const HeldInput& held) {
  HeldRelease releases[kMaxHeldReleases];
  const std::uint32_t count = HeldReleases(held, releases);
  INPUT inputs[kMaxHeldReleases] = {};
  HKL layout = GetKeyboardLayout(GetWindowThreadProcessId(GetForegroundWindow(), nullptr));
  for (std::uint32_t i = 0; i < count; ++i) {
    const HeldRelease& release = releases[i];
    INPUT& input = inputs[i];
    if (release.mouseButton != 0) {
      input.type = INPUT_MOUSE;
      MouseUp(release.mouseButton, input.mi);
      continue;
    }
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = release.makeCode;
    input.ki.wVk = static_cast<WORD>(MapVirtualKeyExW(
        release.makeCode | (release.extended ? 0xE000u : 0u), MAPVK_VSC_TO_VK_EX, layout));
    input.ki.dwFlags =
        KEYEVENTF_SCANCODE | KEYEVENTF_KEYUP | (release.extended ? KEYEVENTF_EXTENDEDKEY : 0);
  }
  if (count != 0) {
    SendInput(count, inputs, sizeof(INPUT));
  }
}

}  // namespace

HeldInputWriter ThisWriter() {
  return {GetCurrentProcessId(), StartTime(GetCurrentProcess())};
}

RegistryHeldInput::RegistryHeldInput(std::uint32_t session)
    : valueName_(SessionName(session)), self_(ThisWriter()) {}

RegistryHeldInput::~RegistryHeldInput() {
  if (key_ != nullptr) {
    RegCloseKey(key_);
  }
}

bool RegistryHeldInput::Write(const HeldInput& held) {
  if (key_ == nullptr) {
    key_ = CreateSessionKey(HKEY_CURRENT_USER, kHeldInputKey, KEY_SET_VALUE);
    if (key_ == nullptr) {
      return false;
    }
  }
  if (held.empty()) {
    const LSTATUS deleted = RegDeleteValueA(key_, valueName_.c_str());
    return deleted == ERROR_SUCCESS || deleted == ERROR_FILE_NOT_FOUND;
  }
  const HeldInputRecord record = MakeHeldInputRecord(self_, held);
  return RegSetValueExA(key_, valueName_.c_str(), 0, REG_BINARY,
                        reinterpret_cast<const BYTE*>(&record), kRecordBytes) == ERROR_SUCCESS;
}

void RegistryHeldInput::Held(const HeldInput& held) {
  // A key handle goes stale when its key is deleted (a settings repair makes it again): once more
  // on a fresh one.
  if (!Write(held) && key_ != nullptr) {
    RegCloseKey(key_);
    key_ = nullptr;
    Write(held);
  }
}

HeldReplay ReplayHeldInput(HKEY root, std::uint32_t session) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(root, kHeldInputKey, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &key) !=
      ERROR_SUCCESS) {
    return HeldReplay::kNone;
  }
  const std::string name = SessionName(session);
  const auto read = [&](std::uint8_t* bytes, DWORD* size) {
    DWORD type = 0;
    return RegQueryValueExA(key, name.c_str(), nullptr, &type, bytes, size) == ERROR_SUCCESS &&
           type == REG_BINARY;
  };
  std::uint8_t bytes[kRecordBytes + 1] = {};
  DWORD size = sizeof bytes;
  HeldReplay replay = HeldReplay::kNone;
  HeldInput release;
  if (read(bytes, &size)) {
    replay = DecideHeldReplay(bytes, size, ThisWriter(), WriterRuns, nullptr, &release);
  }
  if (replay == HeldReplay::kRelease || replay == HeldReplay::kClear) {
    SendReleases(release);
    // Only the record read goes: a host that started meanwhile keeps its own.
    std::uint8_t again[kRecordBytes + 1] = {};
    DWORD againSize = sizeof again;
    if (read(again, &againSize) && againSize == size && std::memcmp(again, bytes, size) == 0) {
      RegDeleteValueA(key, name.c_str());
    }
  }
  RegCloseKey(key);
  return replay;
}
