// Turns a volatile settings key back into an ordinary one. An earlier version published the host's
// pipe name by creating its key volatile, which makes every missing parent volatile too: for a
// user who had saved nothing yet the whole settings key (and perhaps "Brannoc 2" and "Zolvan"
// above it) became volatile, and everything saved in it since is lost at sign-out. Every program
// runs this at its start, before it reads or writes a setting.
//
// The topmost volatile key of the settings key's path is copied whole into an ordinary backup key
// beside "Zolvan", marked whole once complete; then the volatile tree is deleted and made again
// ordinary from the backup; then the backup goes. Interrupted at any step, the next start
// finishes it: a backup not marked whole is dropped (the original still stands), one marked whole
// is restored. A restore writes only the values the key does not have, so what a program saved
// between an interruption and the next start stays. The session's own keys under the settings
// key (the published pipe name, the held-input record) are made again volatile.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RepairValue {
  std::wstring name;
  std::uint32_t type = 0;
  std::vector<std::uint8_t> data;
};

enum class RepairKeyState { kMissing, kOrdinary, kVolatile, kUnknown };

// The user's hive, by paths relative to its root ('\' between names). Every call that changes
// something returns false when it did not.
class RepairRegistry {
 public:
  virtual RepairKeyState State(const std::wstring& path) = 0;
  virtual bool Values(const std::wstring& path, std::vector<RepairValue>* values) = 0;
  virtual bool Subkeys(const std::wstring& path, std::vector<std::wstring>* names) = 0;
  // Creates `path` (its parent exists) or opens it when it exists.
  virtual bool CreateKey(const std::wstring& path, bool isVolatile) = 0;
  virtual bool SetValue(const std::wstring& path, const RepairValue& value) = 0;
  virtual bool HasValue(const std::wstring& path, const std::wstring& name) = 0;
  // Removes `path` and everything below it; true when it is gone (or was not there).
  virtual bool DeleteTree(const std::wstring& path) = 0;

 protected:
  ~RepairRegistry() = default;
};

// The keys of the settings key's path that may be volatile, top first.
inline constexpr const wchar_t* kRepairPath[] = {L"SOFTWARE\\Zolvan",
                                                 L"SOFTWARE\\Zolvan\\Brannoc 2",
                                                 L"SOFTWARE\\Zolvan\\Brannoc 2\\CurrentVersion"};
inline constexpr const wchar_t kRepairBackupKey[] = L"SOFTWARE\\Zolvan settings repair";
inline constexpr const wchar_t kRepairBackupTree[] = L"SOFTWARE\\Zolvan settings repair\\Key";
inline constexpr const wchar_t kRepairBackupFor[] = L"For";      // REG_SZ: the key copied
inline constexpr const wchar_t kRepairBackupWhole[] = L"Whole";  // REG_DWORD 1, written last

enum class RepairResult {
  kNothingToDo,  // the settings key is ordinary, or missing, and no backup waits
  kRepaired,
  kFailed,  // a step failed: what stands is whole, and the next start goes on from it
};

// Whether `path` (under the key being made again) is one of the session's own keys, which stay
// volatile: the settings key's "HostPipe" and "HeldInput".
bool SessionOnlyKey(const std::wstring& path);

RepairResult RepairSettingsKey(RepairRegistry& registry);
