#include "tests/wine/driverhost/host_link.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "common/button_map.h"
#include "common/control_codes.h"
#include "common/macro_side_data.h"
#include "common/macro_table.h"
#include "common/names.h"
#include "common/win32/link_identity.h"
#include "common/win32/link_pipe_client.h"
#include "driverhost/win32/host_window.h"

namespace hostlink {

namespace {
const char* g_pipe = nullptr;
const char* PipeName() {
  return g_pipe != nullptr ? g_pipe : SessionDriverPipeName();
}
}  // namespace

// Keeps the pointer, not a copy, so the name must outlive the requests that follow.
void UsePipe(const char* name) {
  g_pipe = name;
}

// The out buffer starts at outSize so the reply can be written straight into it, then shrinks to
// the bytes returned. After a failure it is empty, so its zero filling is not taken for data.
Answer Send(LinkKind kind, std::uint32_t code, const Bytes& in, DWORD outSize) {
  Answer answer{0, 0, Bytes(outSize)};
  HANDLE pipe = OpenLinkPipe(PipeName(), 2000);
  if (pipe == INVALID_HANDLE_VALUE) {
    answer.status = GetLastError();
    answer.out.clear();
    return answer;
  }
  DWORD returned = 0;
  answer.status = LinkPipeRequest(pipe, static_cast<std::uint32_t>(kind), code, in.data(),
                                  static_cast<DWORD>(in.size()), answer.out.data(), outSize,
                                  &answer.result, &returned);
  CloseHandle(pipe);
  answer.out.resize(answer.status == 0 ? returned : 0);
  return answer;
}

Answer SendRaw(const Bytes& message, DWORD outSize) {
  Answer answer{0, 0, {}};
  HANDLE pipe = OpenLinkPipe(PipeName(), 2000);
  if (pipe == INVALID_HANDLE_VALUE) {
    answer.status = GetLastError();
    return answer;
  }
  Bytes response(sizeof(ResponseHeader) + outSize + 64);
  DWORD bytes = 0;
  if (const DWORD error = LinkPipeTransact(pipe, message.data(), static_cast<DWORD>(message.size()),
                                           response.data(), static_cast<DWORD>(response.size()),
                                           &bytes, kLinkRequestBoundMs);
      error != 0) {
    answer.status = error;
  } else if (bytes < sizeof(ResponseHeader)) {
    answer.status = ERROR_INVALID_DATA;
  } else {
    answer.result = WordAt(response, 0);
    answer.out.assign(response.begin() + sizeof(ResponseHeader), response.begin() + bytes);
  }
  CloseHandle(pipe);
  return answer;
}

// Gives 0 only when the exchange worked and the host answered 0; a transport error hides the
// result.
std::uint32_t SendTable(const Bytes& table) {
  const Answer a = Send(LinkKind::kDeviceIoControl, IOCTL_SET_MACRO_TABLE, table, 0);
  return a.status != 0 ? a.status : a.result;
}

// Byte 0 of a record is the step count, the step lengths start at byte 1 and the keys at byte 11,
// eight bytes per step. {{0x1D, 0x2A}, {0x1E}} gives count 2, lengths 2 and 1, and keys at 11, 12
// and 19. More than ten steps would run the lengths into the keys.
std::uint32_t SendTable(int record, std::initializer_list<Bytes> steps) {
  Bytes table(sizeof(MacroTable), 0);
  std::uint8_t* r = table.data() + sizeof(MacroRecord) * record;
  int j = 0;
  for (const Bytes& step : steps) {
    r[1 + j] = static_cast<std::uint8_t>(step.size());
    std::memcpy(r + 11 + std::size_t{8} * j, step.data(), step.size());
    ++j;
  }
  r[0] = static_cast<std::uint8_t>(j);
  return SendTable(table);
}

std::uint32_t Enable(std::uint32_t value) {
  const Answer a = Send(LinkKind::kDeviceIoControl, IOCTL_SET_MACRO_ENABLE, Words({value}), 0);
  return a.status != 0 ? a.status : a.result;
}

std::uint32_t SetController(std::uint32_t buttons, std::uint32_t a0, std::uint32_t a1,
                            std::uint32_t a2, std::uint32_t a3) {
  const Answer a = Send(LinkKind::kSetController, 0, Words({buttons, a0, a1, a2, a3}), 0);
  return a.status != 0 ? a.status : a.result;
}

// The request is a JOYINFOEX as 13 words: its size, the flags 0xFF (JOY_RETURNALL) and zeros to be
// filled in. The id travels in the code field.
Answer Poll(std::uint32_t id) {
  return Send(LinkKind::kJoystickPoll, id,
              Words({kJoyInfoExBytes, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), kJoyInfoExBytes);
}

// A failed request reaches the parser as empty bytes; its status is not passed on.
std::vector<Pass> TakeKeys() {
  return PassesFromAnswer(Send(LinkKind::kTakeForcedKeys, 0, {}, kLinkMaxBuffer).out);
}

// A pass at tick 5 with keys 1E and 9E becomes "{5: 1E 9E} ".
std::string Show(const std::vector<Pass>& passes) {
  std::string text;
  for (const Pass& p : passes) {
    char item[64];
    std::snprintf(item, sizeof item, "{%u:", p.tick);
    text += item;
    for (std::uint8_t b : p.keys) {
      std::snprintf(item, sizeof item, " %02X", b);
      text += item;
    }
    text += "} ";
  }
  return text;
}

// Unlike the table sent over the pipe, keys are packed without gaps: steps of 2, 1, 1, 1 and 1
// keys fill the first six bytes of keys, and totalKeys is 6.
bool PublishButtonMap(int record, std::initializer_list<Bytes> steps) {
  PackedRecord map[kPublishedRecords] = {};
  PackedRecord& packed = map[record];
  std::size_t at = 0;
  int j = 0;
  for (const Bytes& step : steps) {
    packed.stepKeys[j++] = static_cast<std::uint8_t>(step.size());
    std::memcpy(packed.keys + at, step.data(), step.size());
    at += step.size();
  }
  packed.totalKeys = static_cast<std::uint8_t>(at);
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const bool ok = RegSetValueExA(key, kValueButtonMap, 0, REG_BINARY,
                                 reinterpret_cast<const BYTE*>(map), sizeof map) == ERROR_SUCCESS;
  RegCloseKey(key);
  return ok;
}

bool PublishMapAndShift(const PackedRecord (&map)[kPublishedRecords], const ShiftSideData& shift) {
  std::vector<std::uint8_t> side(kSideDataWrittenMax);
  side.resize(BuildSideData(TimedMacroSet{}, shift, map, sizeof map, side.data()));
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const bool ok = RegSetValueExA(key, kValueButtonMap, 0, REG_BINARY,
                                 reinterpret_cast<const BYTE*>(map), sizeof map) == ERROR_SUCCESS &&
                  RegSetValueExA(key, kValueButtonMacros, 0, REG_BINARY, side.data(),
                                 static_cast<DWORD>(side.size())) == ERROR_SUCCESS;
  RegCloseKey(key);
  return ok;
}

bool PublishTimedMacro(const TimedMacro& macro) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &key) !=
      ERROR_SUCCESS) {
    return false;
  }
  std::uint8_t map[kButtonMapMaxBytes];
  DWORD size = sizeof map;
  DWORD type = 0;
  bool ok = RegQueryValueExA(key, kValueButtonMap, nullptr, &type, map, &size) == ERROR_SUCCESS;
  if (ok) {
    TimedMacroSet set{};
    set.present = 1;
    set.macro[0] = macro;
    std::vector<std::uint8_t> side(kSideDataWrittenMax);
    side.resize(BuildSideData(set, map, size, side.data()));
    ok = RegSetValueExA(key, kValueButtonMacros, 0, REG_BINARY, side.data(),
                        static_cast<DWORD>(side.size())) == ERROR_SUCCESS;
  }
  RegCloseKey(key);
  return ok;
}

void RemoveTimedMacros() {
  RegDeleteKeyValueA(HKEY_CURRENT_USER, kSettingsKey, kValueButtonMacros);
}

// Returns the process even if the pipe never opened within 10 s, so started() alone does not prove
// that the host answers. The wait tries the session's pipe, whatever UsePipe has set.
wt::Process StartHost(const std::string& arguments) {
  wt::Process host = wt::Process::Start(kDriverHostExe, arguments);
  if (host.started()) {
    wt::WaitUntil(
        [] {
          HANDLE pipe = OpenLinkPipe(SessionDriverPipeName(), 100);
          if (pipe == INVALID_HANDLE_VALUE) {
            return false;
          }
          CloseHandle(pipe);
          return true;
        },
        10000, 50);
  }
  return host;
}

bool PublishHello() {
  return PublishButtonMap(4, {{0x2A, 0x23}, {0x12}, {0x26}, {0x26}, {0x18}});
}

// The settling time is spent only once the agent's window exists; without one the process is
// returned as it is.
wt::Process StartAgent(DWORD settleMs) {
  wt::Process agent = wt::Process::Start(kAgentExe);
  if (agent.started() && wt::WaitForWindow(kAgentWindowClass, 10000) != nullptr) {
    Sleep(settleMs);
  }
  return agent;
}

Notepad StartNotepad() {
  Notepad notepad;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  char command[] = "notepad.exe";
  if (CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                     &process)) {
    CloseHandle(process.hThread);
    notepad.process = process.hProcess;
    notepad.window = wt::WaitForWindow("Notepad", 10000);
  }
  return notepad;
}

void BringToFront(const Notepad& notepad) {
  SetForegroundWindow(notepad.window);
  // Wine's own foreground call is followed by an activation on the X side, then a pause for the
  // focus to move.
  wt::Xdotool({"search", "--name", "Notepad", "windowactivate"});
  Sleep(300);
}

std::string NotepadText(const Notepad& notepad) {
  HWND edit = FindWindowExA(notepad.window, nullptr, "Edit", nullptr);
  if (edit == nullptr) {
    return "(no edit control)";
  }
  char text[256] = {};
  SendMessageA(edit, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  return text;
}

// The close is only posted, so the process is terminated as well and cannot linger on a prompt.
// Clearing the struct makes a second call harmless.
void EndNotepad(Notepad& notepad) {
  if (notepad.window != nullptr) {
    PostMessageA(notepad.window, WM_CLOSE, 0, 0);
  }
  if (notepad.process != nullptr) {
    TerminateProcess(notepad.process, 0);
    CloseHandle(notepad.process);
  }
  notepad = {};
}

// The timeout applies to finding the window and again to the exit, so the call can take twice as
// long. Only exit code 0 counts as success.
bool CloseHost(wt::Process& host, DWORD timeoutMs) {
  HWND window = nullptr;
  wt::WaitUntil([&] { return (window = FindWindowA(kHostWindowClass, nullptr)) != nullptr; },
                timeoutMs);
  if (window == nullptr) {
    return false;
  }
  PostMessageA(window, WM_CLOSE, 0, 0);
  DWORD exitCode = 1;
  return host.Wait(timeoutMs, &exitCode) && exitCode == 0;
}

}  // namespace hostlink
