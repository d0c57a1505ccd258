// A library planted where no program of ours may look for one (the folder a program was started
// in, its own folder), under the names of the system's XInput and DirectInput libraries. Loaded,
// it appends its full path to "planted.log" in the installation directory, which the test reads.
#include <windows.h>

extern "C" __declspec(dllexport) DWORD WINAPI XInputGetState(DWORD /*slot*/, void* /*state*/) {
  return ERROR_DEVICE_NOT_CONNECTED;
}

extern "C" __declspec(dllexport) HRESULT WINAPI
    DirectInput8Create(HINSTANCE, DWORD, REFIID, void** out, void*) {
  *out = nullptr;
  return E_FAIL;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void* /*reserved*/) {
  if (reason != DLL_PROCESS_ATTACH) {
    return TRUE;
  }
  constexpr wchar_t kLog[] = L"\\planted.log";
  wchar_t log[MAX_PATH];
  const DWORD folder = GetEnvironmentVariableW(L"BRANNOC_INSTALL_DIR", log, MAX_PATH);
  if (folder == 0 || folder + sizeof kLog / sizeof kLog[0] > MAX_PATH) {
    return TRUE;
  }
  lstrcpyW(log + folder, kLog);
  wchar_t self[MAX_PATH];
  const DWORD length = GetModuleFileNameW(instance, self, MAX_PATH);
  char line[MAX_PATH * 3 + 2];
  int bytes = WideCharToMultiByte(CP_UTF8, 0, self, static_cast<int>(length), line, sizeof line - 2,
                                  nullptr, nullptr);
  line[bytes++] = '\r';
  line[bytes++] = '\n';
  HANDLE file = CreateFileW(log, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    WriteFile(file, line, static_cast<DWORD>(bytes), &written, nullptr);
    CloseHandle(file);
  }
  return TRUE;
}
