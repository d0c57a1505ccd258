// The harness itself: settings written, installation laid out, requests answered, stub started.
#include <cstdio>
#include <string>

#include "tests/wine/support/wine_test.h"

namespace {

// Returns the value's raw bytes, so a REG_SZ comes back with the terminating null the registry
// stores with it, and a REG_DWORD as four bytes. Failures come back as marker text instead of an
// error code; with "<no key>" the caller's type keeps its old value.
std::string ReadSetting(const char* name, DWORD* type, HKEY hive = HKEY_LOCAL_MACHINE) {
  char buffer[512] = {};
  // In: the room in the buffer; out: the bytes the value has. A value over 511 bytes fails the
  // query and reads as "<no value>".
  DWORD size = sizeof buffer - 1;
  HKEY key = nullptr;
  if (RegOpenKeyExA(hive, "SOFTWARE\\Zolvan\\Brannoc 2\\CurrentVersion", 0, KEY_READ, &key) !=
      ERROR_SUCCESS) {
    return "<no key>";
  }
  const LONG status =
      RegQueryValueExA(key, name, nullptr, type, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(key);
  return status == ERROR_SUCCESS ? std::string(buffer, size) : "<no value>";
}

bool FileExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

WT_TEST(SettingsNameTheInstallation) {
  DWORD type = 0;
  const std::string path = ReadSetting("Path", &type);
  WT_CHECK_EQ(type, static_cast<DWORD>(REG_SZ));
  // Going through c_str() cuts the stored null, which would otherwise make equal paths compare
  // unequal.
  WT_CHECK_EQ(std::string(path.c_str()), wt::InstallDir());
  WT_CHECK(wt::InstallDir().back() != '\\');
  const std::string language = ReadSetting("Language", &type);
  WT_CHECK_EQ(type, static_cast<DWORD>(REG_DWORD));
  // The cast below reads four bytes, so a marker text or a short value has to end the test here.
  WT_REQUIRE(language.size() == 4);
  WT_CHECK_EQ(*reinterpret_cast<const DWORD*>(language.data()), 3u);
  // An earlier run's values are gone with the key, the machine's and the user's.
  for (const HKEY hive : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
    const std::string before = ReadSetting("ButtonMap", &type, hive);
    WT_CHECK(before == "<no value>" || before == "<no key>");
    HKEY key = nullptr;
    // Planted only after the check above, in both hives, so that the next run finds a ButtonMap
    // unless the settings were cleared in between.
    if (RegCreateKeyExA(hive, "SOFTWARE\\Zolvan\\Brannoc 2\\CurrentVersion", 0, nullptr, 0,
                        KEY_SET_VALUE, nullptr, &key, nullptr) == ERROR_SUCCESS) {
      const BYTE leftover[4] = {1, 2, 3, 4};
      RegSetValueExA(key, "ButtonMap", 0, REG_BINARY, leftover, sizeof leftover);
      RegCloseKey(key);
    }
  }
}

WT_TEST(InstallationIsLaidOut) {
  const char* expected[] = {"ProfileIndex.dat", "profile\\a.vpr", "defaultprofile\\b.vpr",
                            "kelmar.exe"};
  for (const char* relative : expected) {
    wt::Case c(relative);
    WT_CHECK(FileExists(wt::InstallPath(relative)));
  }
  char directory[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, directory);
  WT_CHECK_EQ(std::string(directory), wt::InstallDir());
}

WT_TEST(StartedProgramRunsBeforeTheTest) {
  // The copied class file makes the started stub stay up with a window of that class.
  WT_CHECK(wt::WaitForWindow("Zolvan_Enable_Device", 5000) != nullptr);
  // The stub logs its start before it makes its window, so once the window is found the log must
  // exist.
  WT_CHECK(GetFileAttributesA(wt::InstallPath("pindle.log").c_str()) != INVALID_FILE_ATTRIBUTES);
}

WT_TEST(StubRecordsStartAndClose) {
  // The stub with a class file stays up with a window of that class until WM_CLOSE.
  HANDLE file = CreateFileA(wt::InstallPath("kelmar.class").c_str(), GENERIC_WRITE, 0, nullptr,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  WT_REQUIRE(file != INVALID_HANDLE_VALUE);
  DWORD written = 0;
  // 19 characters of class name plus the line end make 21; the stub strips the line end before it
  // registers the class.
  WriteFile(file, "Zolvan_Game_Profile\r\n", 21, &written, nullptr);
  // The file was opened without sharing, so the stub could not read it while this handle is open
  // and would end at once.
  CloseHandle(file);

  wt::Process stub = wt::Process::Start("kelmar.exe", "x y");
  WT_REQUIRE(stub.started());
  HWND window = wt::WaitForWindow("Zolvan_Game_Profile", 5000);
  WT_REQUIRE(window != nullptr);
  PostMessageA(window, WM_CLOSE, 0, 0);
  // Starts as a value the stub does not return, so an exit code that was not filled in cannot pass
  // for 0.
  DWORD exitCode = 99;
  WT_REQUIRE(stub.Wait(5000, &exitCode));
  WT_CHECK_EQ(exitCode, 0u);

  char log[512] = {};
  // Read only after the stub has ended, when both lines are written.
  file = CreateFileA(wt::InstallPath("kelmar.log").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  WT_REQUIRE(file != INVALID_HANDLE_VALUE);
  DWORD read = 0;
  ReadFile(file, log, sizeof log - 1, &read, nullptr);
  CloseHandle(file);
  // The stub appends to its log, so this exact match also requires that no earlier start of
  // kelmar.exe left lines there.
  const std::string expected = "start \"" + wt::InstallPath("kelmar.exe") + "\" x y\r\nclose\r\n";
  WT_CHECK_EQ(std::string(log, read), expected);
}

LRESULT CALLBACK KeyWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CHAR) {
    // The window's user data starts at 0 and holds the last character typed, which the test polls
    // for.
    SetWindowLongPtrA(window, GWLP_USERDATA, static_cast<LONG_PTR>(wParam));
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

WT_TEST(HarnessAnswersRequests) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = KeyWindowProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  windowClass.lpszClassName = "wt_smoke_keys";
  RegisterClassA(&windowClass);
  HWND window = CreateWindowA("wt_smoke_keys", "wt-smoke", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50,
                              300, 200, nullptr, nullptr, windowClass.hInstance, nullptr);
  WT_REQUIRE(window != nullptr);
  SetForegroundWindow(window);
  // Empties the queue without blocking. TranslateMessage is what turns the key press into the
  // WM_CHAR that KeyWindowProc records.
  auto pump = [] {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  };
  // Real X key events reach the focused Wine window.
  WT_CHECK(wt::Xdotool({"search", "--name", "wt-smoke", "windowfocus", "--sync", "key", "q"}));
  // The window belongs to this thread, so its messages are handled only if the condition itself
  // pumps them between looks.
  WT_CHECK(wt::WaitUntil(
      [&] {
        pump();
        return GetWindowLongPtrA(window, GWLP_USERDATA) == 'q';
      },
      3000));
  WT_CHECK(wt::TakeScreenshot("smoke"));
  // A request that cannot be carried out has to come back as false, or the successes checked above
  // would prove nothing.
  WT_CHECK(!wt::Xdotool({"no-such-command"}));
  WT_CHECK(!wt::TakeScreenshot("bad name/"));
  DestroyWindow(window);
}
