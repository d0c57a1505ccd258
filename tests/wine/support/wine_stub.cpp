// Stand-in for a program that another program starts (install it as e.g. "kelmar.exe").
// Each start appends "start <command line>" to "<own name>.log" beside the executable. When a file
// "<own name>.class" lies beside it, the stub also makes a top-level window of the class named in
// that file, runs until the window gets WM_CLOSE (logged as "close"), and then ends; else it ends
// at once. When a file "<own name>.hang" lies beside it too, the window takes 20 s to handle
// WM_CLOSE, as a program that hangs or waits for a question to be answered. Exit code 0.
#include <windows.h>

#include <string>

namespace {

std::string g_base;  // the executable's path without ".exe"

void Log(const std::string& line) {
  HANDLE file = CreateFileA((g_base + ".log").c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return;
  }
  const std::string text = line + "\r\n";
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
}

std::string ReadClassName() {
  HANDLE file = CreateFileA((g_base + ".class").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return {};
  }
  char buffer[256] = {};
  DWORD read = 0;
  ReadFile(file, buffer, sizeof buffer - 1, &read, nullptr);
  CloseHandle(file);
  std::string name(buffer, read);
  while (!name.empty() && (name.back() == '\n' || name.back() == '\r' || name.back() == ' ')) {
    name.pop_back();
  }
  return name;
}

LRESULT CALLBACK StubProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    Log("close");
    if (GetFileAttributesA((g_base + ".hang").c_str()) != INVALID_FILE_ATTRIBUTES) {
      Sleep(20000);
    }
    DestroyWindow(window);
    return 0;
  }
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  g_base = path;
  if (g_base.size() > 4) {
    g_base.resize(g_base.size() - 4);
  }
  Log(std::string("start ") + GetCommandLineA());

  const std::string className = ReadClassName();
  if (className.empty()) {
    return 0;
  }
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = StubProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = className.c_str();
  if (!RegisterClassA(&windowClass)) {
    return 0;
  }
  if (!CreateWindowA(className.c_str(), "stub", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                     instance, nullptr)) {
    return 0;
  }
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    DispatchMessageA(&message);
  }
  return 0;
}
