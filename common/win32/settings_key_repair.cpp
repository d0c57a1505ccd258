#include "common/win32/settings_key_repair.h"

#include <windows.h>

namespace {

constexpr DWORD kWaitForOtherMs = 5000;
// A key made and removed again under a key to learn whether it is volatile: an ordinary key under
// a volatile one cannot be made (ERROR_CHILD_MUST_BE_VOLATILE), and RegCreateKeyEx opening an
// existing key says nothing of how it was made.
constexpr wchar_t kProbeName[] = L"Brannoc 2 volatile probe";

class Win32RepairRegistry final : public RepairRegistry {
 public:
  RepairKeyState State(const std::wstring& path) override {
    HKEY key = nullptr;
    const LSTATUS opened =
        RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_CREATE_SUB_KEY, &key);
    if (opened == ERROR_FILE_NOT_FOUND) {
      return RepairKeyState::kMissing;
    }
    if (opened != ERROR_SUCCESS) {
      return RepairKeyState::kUnknown;
    }
    HKEY probe = nullptr;
    DWORD disposition = 0;
    const LSTATUS made = RegCreateKeyExW(key, kProbeName, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                         KEY_READ, nullptr, &probe, &disposition);
    RepairKeyState state = RepairKeyState::kUnknown;
    if (made == ERROR_CHILD_MUST_BE_VOLATILE) {
      state = RepairKeyState::kVolatile;
    } else if (made == ERROR_SUCCESS) {
      RegCloseKey(probe);
      if (disposition == REG_CREATED_NEW_KEY) {
        RegDeleteKeyW(key, kProbeName);
      }
      state = RepairKeyState::kOrdinary;
    }
    RegCloseKey(key);
    return state;
  }

  bool Values(const std::wstring& path, std::vector<RepairValue>* values) override {
    values->clear();
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
      return false;
    }
    DWORD count = 0;
    DWORD longestName = 0;
    DWORD longestData = 0;
    bool read = RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count,
                                 &longestName, &longestData, nullptr, nullptr) == ERROR_SUCCESS;
    std::vector<wchar_t> name(longestName + 1);
    std::vector<BYTE> data(longestData + 1);
    for (DWORD i = 0; read && i < count; ++i) {
      DWORD nameSize = static_cast<DWORD>(name.size());
      DWORD dataSize = static_cast<DWORD>(data.size());
      DWORD type = 0;
      read = RegEnumValueW(key, i, name.data(), &nameSize, nullptr, &type, data.data(),
                           &dataSize) == ERROR_SUCCESS;
      if (read) {
        values->push_back({std::wstring(name.data(), nameSize), type,
                           std::vector<std::uint8_t>(data.begin(), data.begin() + dataSize)});
      }
    }
    RegCloseKey(key);
    return read;
  }

  bool Subkeys(const std::wstring& path, std::vector<std::wstring>* names) override {
    names->clear();
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_ENUMERATE_SUB_KEYS, &key) !=
        ERROR_SUCCESS) {
      return false;
    }
    bool read = true;
    for (DWORD i = 0;; ++i) {
      wchar_t name[256];
      DWORD size = 256;
      const LSTATUS status = RegEnumKeyExW(key, i, name, &size, nullptr, nullptr, nullptr, nullptr);
      if (status == ERROR_NO_MORE_ITEMS) {
        break;
      }
      if (status != ERROR_SUCCESS) {
        read = false;
        break;
      }
      names->emplace_back(name, size);
    }
    RegCloseKey(key);
    return read;
  }

  bool CreateKey(const std::wstring& path, bool isVolatile) override {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr,
                        isVolatile ? REG_OPTION_VOLATILE : REG_OPTION_NON_VOLATILE, KEY_READ,
                        nullptr, &key, nullptr) != ERROR_SUCCESS) {
      return false;
    }
    RegCloseKey(key);
    return true;
  }

  bool SetValue(const std::wstring& path, const RepairValue& value) override {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) {
      return false;
    }
    const bool set = RegSetValueExW(key, value.name.c_str(), 0, value.type, value.data.data(),
                                    static_cast<DWORD>(value.data.size())) == ERROR_SUCCESS;
    RegCloseKey(key);
    return set;
  }

  bool HasValue(const std::wstring& path, const std::wstring& name) override {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
      return false;
    }
    const bool has =
        RegQueryValueExW(key, name.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    RegCloseKey(key);
    return has;
  }

  bool DeleteTree(const std::wstring& path) override {
    const LSTATUS deleted = RegDeleteTreeW(HKEY_CURRENT_USER, path.c_str());
    if (deleted != ERROR_SUCCESS && deleted != ERROR_FILE_NOT_FOUND) {
      return false;
    }
    // RegDeleteTree with a subkey removes the key itself too; make sure.
    const LSTATUS last = RegDeleteKeyW(HKEY_CURRENT_USER, path.c_str());
    return last == ERROR_SUCCESS || last == ERROR_FILE_NOT_FOUND;
  }
};

}  // namespace

RepairResult RepairSettingsKeyAtStart() {
  // The host and the agent start together at sign-in.
  HANDLE mutex = CreateMutexW(nullptr, FALSE, L"Local\\T63JOY_SettingsRepair");
  if (mutex == nullptr) {
    return RepairResult::kFailed;
  }
  const DWORD waited = WaitForSingleObject(mutex, kWaitForOtherMs);
  if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
    CloseHandle(mutex);
    return RepairResult::kFailed;
  }
  Win32RepairRegistry registry;
  const RepairResult result = RepairSettingsKey(registry);
  ReleaseMutex(mutex);
  CloseHandle(mutex);
  return result;
}
