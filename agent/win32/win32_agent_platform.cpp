#include "agent/win32/win32_agent_platform.h"

#include <shellapi.h>
#include <tlhelp32.h>

#include <cstring>
#include <vector>

#include "agent/agent_texts.h"
#include "agent/agent_window.h"
#include "agent/win32/resource_ids.h"
#include "common/driver_link_protocol.h"
#include "common/messages.h"
#include "common/win32/driver_link.h"
#include "common/names.h"
#include "common/settings_scope.h"
#include "common/win32/joystick_link.h"
#include "common/win32/own_folder.h"
#include "common/win32/user_folder.h"
#include "common/win32/settings_reader.h"
#include "common/win32/start_program.h"
#include "common/win32/system_libraries.h"

namespace {

constexpr UINT_PTR kTimerId = 1;
constexpr UINT kExitQuestionStyle = MB_YESNO | MB_ICONWARNING | MB_SYSTEMMODAL;
static_assert(kExitQuestionStyle == 0x1034);
static_assert(kRegString == REG_SZ && kRegBinary == REG_BINARY && kRegDword == REG_DWORD);
static_assert(kWmDestroy == WM_DESTROY && kWmClose == WM_CLOSE && kWmInitDialog == WM_INITDIALOG &&
              kWmLButtonDblClk == WM_LBUTTONDBLCLK && kWmRButtonUp == WM_RBUTTONUP);
static_assert(kTrayIconId == IDI_AGENT);
// The tray record of the first shell version, and the start-up record: 88 and 68 bytes on
// 32-bit Windows; the target's own layout is what is passed.
static_assert(sizeof(void*) != 4 || NOTIFYICONDATAA_V1_SIZE == 88);
static_assert(sizeof(void*) != 4 || DLGWINDOWEXTRA == 30);
static_assert(sizeof(JOYINFOEX) == 52 && JOY_RETURNALL == 255);

// The small icon at the display's scale: the icon file holds 16, 20, 24 and 32 pixel images, for
// 100 to 200 %, and the program is DPI aware, so the system's small-icon size is the display's.
// LoadIconMetric (common controls 6, named in the manifest) takes the image of that size or
// scales down a larger one, never a smaller one up.
HICON LoadTrayIcon(HINSTANCE instance) {
  using LoadIconMetricFunction = HRESULT(WINAPI*)(HINSTANCE, PCWSTR, int, HICON*);
  // Loaded once and kept: the manifest makes this version 6 (its redirection comes before the
  // folders searched).
  static HMODULE controls = LoadSystemLibrary(L"comctl32.dll");
  if (controls != nullptr) {
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): a system function by name
    const auto load = reinterpret_cast<LoadIconMetricFunction>(
        reinterpret_cast<void*>(GetProcAddress(controls, "LoadIconMetric")));
    HICON icon = nullptr;
    constexpr int kSmallIcon = 0;  // LIM_SMALL
    if (load != nullptr &&
        SUCCEEDED(load(instance, MAKEINTRESOURCEW(IDI_AGENT), kSmallIcon, &icon))) {
      return icon;
    }
  }
  return static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(IDI_AGENT), IMAGE_ICON,
                                       GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON),
                                       0));
}

struct HiveRead {
  Lookup lookup;
  SettingsRead read;
};

HiveRead ReadRegistryValue(SettingHive hive, const char* name, void* buffer,
                           std::uint32_t capacity) {
  HiveRead result{Lookup::kMissing, {false, 0, 0}};
  HKEY key;
  // Read access is all the agent needs; asking for more fails for users who may not write the
  // machine's settings.
  const LONG opened =
      RegOpenKeyExA(hive == SettingHive::kUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE,
                    kSettingsKey, 0, KEY_READ, &key);
  if (opened != ERROR_SUCCESS) {
    result.lookup = opened == ERROR_FILE_NOT_FOUND ? Lookup::kMissing : Lookup::kFailed;
    return result;
  }
  DWORD type = 0;
  DWORD size = 0;
  const LONG asked = RegQueryValueExA(key, name, nullptr, &type, nullptr, &size);
  if (asked == ERROR_SUCCESS) {
    result.lookup = Lookup::kFailed;
    // A value longer than the buffer is read whole and its start kept.
    std::vector<BYTE> whole(size > capacity ? size : 0);
    BYTE* target = whole.empty() ? static_cast<BYTE*>(buffer) : whole.data();
    DWORD got = size;
    if (RegQueryValueExA(key, name, nullptr, &type, target, &got) == ERROR_SUCCESS) {
      if (!whole.empty()) {
        std::memcpy(buffer, whole.data(), capacity);
      }
      result = {Lookup::kFound, {true, type, got}};
    }
  } else if (asked != ERROR_FILE_NOT_FOUND) {
    result.lookup = Lookup::kFailed;
  }
  RegCloseKey(key);
  return result;
}

}  // namespace

SettingsRead Win32AgentPlatform::ReadSetting(const char* name, void* buffer,
                                             std::uint32_t capacity) {
  // "Language" comes from the reader the editor uses too: one rule for both programs.
  if (std::strcmp(name, kValueLanguage) == 0) {
    const Settings settings = ReadSettings();
    if (settings.language == 0) {
      return SettingsRead{false, 0, 0};
    }
    std::memcpy(buffer, &settings.language,
                capacity < sizeof settings.language ? capacity : sizeof settings.language);
    return SettingsRead{true, REG_DWORD, sizeof settings.language};
  }
  // What a user saves is read from their own hive first (common/settings_scope.h).
  return ReadInOrder(
             name,
             [&](SettingHive hive) { return ReadRegistryValue(hive, name, buffer, capacity); },
             [](const HiveRead& read) { return read.lookup; })
      .read;
}

bool Win32AgentPlatform::ProbeDriver() {
  // The device first, as every driver call looks for it, unless the host's pipe is in use.
  return (!host_.open() && OpenDriverDevice().valid()) || host_.Present();
}

bool Win32AgentPlatform::DriverControl(std::uint32_t code, const void* in, std::uint32_t inSize) {
  if (!host_.open()) {
    const DriverHandle device = OpenDriverDevice();
    if (device.valid()) {
      return DriverIoControl(device, code, in, inSize, nullptr, 0, nullptr) == ERROR_SUCCESS;
    }
  }
  std::uint32_t result = 0;
  return host_.Request(static_cast<std::uint32_t>(LinkKind::kDeviceIoControl), code, in, inSize,
                       nullptr, 0, &result, nullptr) == 0 &&
         result == ERROR_SUCCESS;
}

bool Win32AgentPlatform::PollJoystick(unsigned id) {
  JOYINFOEX position{};
  position.dwSize = sizeof position;
  position.dwFlags = JOY_RETURNALL;
  return ::PollJoystick(id, &position, host_) == JOYERR_NOERROR;
}

int Win32AgentPlatform::LoadText(unsigned id, char* buffer, int capacity) {
  return LoadStringA(instance_, id, buffer, capacity);
}

void Win32AgentPlatform::StartTimer(unsigned periodMs) {
  SetTimer(window_, kTimerId, periodMs, timerRoutine_);
}

void Win32AgentPlatform::StopTimer() {
  KillTimer(window_, kTimerId);
}

namespace {

// The integrity level of the process's token: the last sub-authority of its mandatory label.
IntegrityRead TokenIntegrity(HANDLE process) {
  IntegrityRead read;
  HANDLE token = nullptr;
  if (!OpenProcessToken(process, TOKEN_QUERY, &token)) {
    return read;
  }
  alignas(TOKEN_MANDATORY_LABEL) BYTE buffer[sizeof(TOKEN_MANDATORY_LABEL) + SECURITY_MAX_SID_SIZE];
  DWORD size = 0;
  if (GetTokenInformation(token, TokenIntegrityLevel, buffer, sizeof buffer, &size)) {
    const PSID sid = reinterpret_cast<TOKEN_MANDATORY_LABEL*>(buffer)->Label.Sid;
    const UCHAR count = *GetSidSubAuthorityCount(sid);
    if (count != 0) {
      read = {true, static_cast<std::uint32_t>(*GetSidSubAuthority(sid, count - 1))};
    }
  }
  CloseHandle(token);
  return read;
}

// The process's integrity level; unknown when it cannot be opened for a query (another account's
// process) or its token not read.
IntegrityRead ProcessIntegrity(DWORD processId) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
  if (process == nullptr) {
    return {};
  }
  const IntegrityRead read = TokenIntegrity(process);
  CloseHandle(process);
  return read;
}

// The file name of a process that cannot be opened, from the list of processes, which names
// every one (another account's "run as administrator" too).
void ListedProgramName(DWORD processId, char (&name)[MAX_PATH]) {
  HANDLE list = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (list == INVALID_HANDLE_VALUE) {
    return;
  }
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(list, &entry); more; more = Process32Next(list, &entry)) {
    if (entry.th32ProcessID == processId) {
      lstrcpynA(name, entry.szExeFile, MAX_PATH);
      break;
    }
  }
  CloseHandle(list);
}

// The file name, without its folder, of the process's program; empty when it cannot be told.
void ProgramFileName(DWORD processId, char (&name)[MAX_PATH]) {
  name[0] = '\0';
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
  if (process == nullptr) {
    ListedProgramName(processId, name);
    return;
  }
  char path[MAX_PATH] = {};
  DWORD size = sizeof path;
  if (QueryFullProcessImageNameA(process, 0, path, &size)) {
    const char* slash = std::strrchr(path, '\\');
    lstrcpynA(name, slash != nullptr ? slash + 1 : path, MAX_PATH);
  }
  CloseHandle(process);
}

// The driver host's process, by its window on this desktop; 0 when it has none.
DWORD HostProcess() {
  HWND host = FindWindowA(kHostWindowClass, nullptr);
  DWORD processId = 0;
  return host != nullptr && GetWindowThreadProcessId(host, &processId) != 0 ? processId : 0;
}

}  // namespace

void Win32AgentPlatform::ForegroundProgram(char* name, std::size_t capacity) {
  name[0] = '\0';
  HWND window = GetForegroundWindow();
  if (window == nullptr) {
    return;
  }
  // A window belongs to one process for its whole life: the same window in front at the next tick
  // is the same program, and its process is not asked for again.
  if (window != foregroundWindow_) {
    DWORD processId = 0;
    if (GetWindowThreadProcessId(window, &processId) == 0 || processId == 0) {
      foregroundWindow_ = nullptr;
      return;
    }
    foregroundWindow_ = window;
    if (processId != foregroundProcess_) {
      foregroundProcess_ = processId;
      ProgramFileName(processId, foregroundName_);
      // The host's level is read again too: it may have been started anew in another way.
      const DWORD host = HostProcess();
      integrity_ = {ProcessIntegrity(processId),
                    host != 0 ? ProcessIntegrity(host) : IntegrityRead{},
                    TokenIntegrity(GetCurrentProcess())};
    }
  }
  lstrcpynA(name, foregroundName_, static_cast<int>(capacity));
}

void Win32AgentPlatform::SetTrayTip(const char* tip) {
  NOTIFYICONDATAA icon{};
  icon.cbSize = NOTIFYICONDATAA_V1_SIZE;
  icon.hWnd = window_;
  icon.uID = IDI_AGENT;
  icon.uFlags = NIF_TIP;
  lstrcpynA(icon.szTip, tip, kTrayTipMaxChars + 1);
  Shell_NotifyIconA(NIM_MODIFY, &icon);
}

bool Win32AgentPlatform::AddTrayIcon(const char* tip) {
  NOTIFYICONDATAA icon{};
  icon.cbSize = NOTIFYICONDATAA_V1_SIZE;
  icon.hWnd = window_;
  icon.uID = IDI_AGENT;
  icon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  icon.uCallbackMessage = WM_AGENT_TRAY;
  icon.hIcon = LoadTrayIcon(instance_);
  // The core has already cut the tip; the count includes the NUL and the first version of the
  // icon record holds no more.
  static_assert(sizeof icon.szTip >= kTrayTipMaxChars + 1);
  lstrcpynA(icon.szTip, tip, kTrayTipMaxChars + 1);
  // Refused while the taskbar is not up; an icon that is there already (the shell sends
  // "TaskbarCreated" on other changes too) takes the same record as a change.
  const bool added = Shell_NotifyIconA(NIM_ADD, &icon) || Shell_NotifyIconA(NIM_MODIFY, &icon);
  if (icon.hIcon != nullptr) {
    DestroyIcon(icon.hIcon);
  }
  return added;
}

void Win32AgentPlatform::ShowBalloon(const char* title, const char* text) {
  // Balloons came with the second version of the icon record.
  NOTIFYICONDATAA icon{};
  icon.cbSize = NOTIFYICONDATAA_V2_SIZE;
  icon.hWnd = window_;
  icon.uID = IDI_AGENT;
  icon.uFlags = NIF_INFO;
  icon.dwInfoFlags = NIIF_WARNING;
  lstrcpynA(icon.szInfoTitle, title, sizeof icon.szInfoTitle);
  lstrcpynA(icon.szInfo, text, sizeof icon.szInfo);
  Shell_NotifyIconA(NIM_MODIFY, &icon);
}

void Win32AgentPlatform::RemoveTrayIcon() {
  NOTIFYICONDATAA icon{};
  icon.cbSize = NOTIFYICONDATAA_V1_SIZE;
  icon.hWnd = window_;
  icon.uID = IDI_AGENT;
  Shell_NotifyIconA(NIM_DELETE, &icon);
}

bool Win32AgentPlatform::AskYesNo(const char* text, const char* caption) {
  return MessageBoxA(window_, text, caption, kExitQuestionStyle) == IDYES;
}

void Win32AgentPlatform::PostCloseToSelf() {
  PostMessageA(window_, WM_CLOSE, 0, 0);
}

void Win32AgentPlatform::CloseWindowOfClass(const char* windowClass) {
  if (HWND other = FindWindowA(windowClass, nullptr)) {
    PostMessageA(other, WM_CLOSE, 0, 0);
  }
}

void Win32AgentPlatform::DestroySelf() {
  DestroyWindow(window_);
}

void Win32AgentPlatform::PostQuit(int exitCode) {
  PostQuitMessage(exitCode);
}

void Win32AgentPlatform::StartProgram(const char* program) {
  StartUserProgram(SystemPath(program));
}

std::string Win32AgentPlatform::UserFolder() {
  return PrepareUserFolder(OwnFolderWide());
}

bool Win32AgentPlatform::OwnFolder(char* folder, std::size_t capacity) {
  const std::string own = OwnFolderAnsi();
  if (own.empty() || own.size() >= capacity) {
    return false;
  }
  std::memcpy(folder, own.c_str(), own.size() + 1);
  return true;
}
