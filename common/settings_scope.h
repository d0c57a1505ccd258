// Where each value of the settings key lives. What a user saves ("ButtonMap", "HoldButtons",
// "ButtonMacros", "CurrentGame", "CurrentPlayer", "Controller", "ControllerInputs",
// "ControllerShift") is their own, under the same key path in the user's hive; the installation's
// values ("Path", "Language") are the machine's, which only administrators change.
#pragma once

enum class SettingHive { kUser, kMachine };

// True for the values each user saves for themselves.
bool IsPerUserSetting(const char* name);

// The hive a value is written to.
inline SettingHive HiveToWrite(const char* name) {
  return IsPerUserSetting(name) ? SettingHive::kUser : SettingHive::kMachine;
}

// How one hive answered a read.
enum class Lookup {
  kMissing,  // the key or the value is not there
  kFound,    // there, whatever its type or size: the caller judges it
  kFailed,   // there but could not be read
};

// The read order: a per-user value is taken from the user's hive; only when the user has none
// yet is the machine's taken (an installation's map published before values were per user still
// plays). A user's value that is there but unusable is still the user's: the machine's, maybe
// another user's buttons, never stands in for it. A machine value is read from the machine only.
// `read(hive)` reads one hive and returns a result; `lookup(result)` says how it answered.
template <class Read, class LookupOf>
auto ReadInOrder(const char* name, Read read, LookupOf lookup)
    -> decltype(read(SettingHive::kUser)) {
  if (IsPerUserSetting(name)) {
    auto user = read(SettingHive::kUser);
    if (lookup(user) != Lookup::kMissing) {
      return user;
    }
  }
  return read(SettingHive::kMachine);
}
