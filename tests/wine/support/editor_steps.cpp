/*
 * Puts the language into HKEY_LOCAL_MACHINE, reads published values back from the same subkey of
 * HKEY_CURRENT_USER, and takes pictures by writing a rectangle file first and then asking the
 * harness for the screenshot.
 */
#include "tests/wine/support/editor_steps.h"

#include <cstdio>

#include "common/names.h"
#include "tests/wine/support/wine_test.h"

void SetLanguage(DWORD language) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kSettingsKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    wt::Fail(__FILE__, __LINE__, "cannot open the settings key");
    return;
  }
  RegSetValueExA(key, kValueLanguage, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&language),
                 sizeof language);
  RegCloseKey(key);
}

bool ShootWindow(const std::string& name, HWND window, HWND over) {
  RECT r;
  GetWindowRect(window, &r);
  RECT o;
  if (over != nullptr && GetWindowRect(over, &o)) {
    // The smallest rectangle round both: (0,0)-(100,50) and (80,40)-(200,90) give (0,0)-(200,90).
    UnionRect(&r, &r, &o);
  }
  char runDir[MAX_PATH] = {};
  GetEnvironmentVariableA("BRANNOC_RUN_DIR", runDir, sizeof runDir);
  const std::string path = std::string(runDir) + "\\shots\\" + name + ".rect";
  if (FILE* file = std::fopen(path.c_str(), "w")) {
    std::fprintf(file, "%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
    std::fclose(file);
  }
  return wt::TakeScreenshot(name);
}

std::string PublishedValue(const char* name) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return {};
  }
  std::string value(70000, '\0');
  DWORD size = static_cast<DWORD>(value.size());
  // A value longer than the 70000 bytes makes the query fail, so it comes back empty like a
  // missing one.
  if (RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(value.data()), &size) !=
      ERROR_SUCCESS) {
    size = 0;
  }
  RegCloseKey(key);
  // A string stored with its terminating null keeps that null here.
  value.resize(size);
  return value;
}
