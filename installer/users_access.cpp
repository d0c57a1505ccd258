#include "installer/users_access.h"

#include "common/access_text.h"

UsersAccess UsersAccessOf(GuardedPlace place) {
  switch (place) {
    case GuardedPlace::kSettingsKey:
      // Read only: a value a user could set would decide what other users' programs do. Set
      // anew on every install, so that an older installation's grant to set values goes.
      return {rights::kKeyRead, 0};
    case GuardedPlace::kInstallFolder: {
      // Read and run, nothing else: a file a user could change here would reach other users.
      constexpr std::uint32_t readAndRun = rights::kFileGenericRead | rights::kFileGenericExecute;
      return {readAndRun, readAndRun};
    }
  }
  return {0, 0};
}

std::string AccessDescriptor(GuardedPlace place) {
  const bool key = place == GuardedPlace::kSettingsKey;
  const UsersAccess users = UsersAccessOf(place);
  std::string text = key ? "D:P" : "O:BAD:P";
  const char* inherit = key ? "CI" : "OICI";
  const char* all = key ? "KA" : "FA";
  text += AllowEntry(inherit, all, "SY");
  text += AllowEntry(inherit, all, "BA");
  if (users.onPlace == users.onContents) {
    text += AllowEntry(inherit, SddlMask(users.onPlace), "BU");
  } else {
    text += AllowEntry("", SddlMask(users.onPlace), "BU");
    if (users.onContents != 0) {
      text += AllowEntry(key ? "CIIO" : "OICIIO", SddlMask(users.onContents), "BU");
    }
  }
  return text;
}

std::string InsideInstallDescriptor(bool folder) {
  const UsersAccess users = UsersAccessOf(GuardedPlace::kInstallFolder);
  // A folder passes the entries on to what it holds, as the installation folder does.
  const char* inherited = folder ? "OICIID" : "ID";
  std::string text = "O:BAD:AI";
  text += AllowEntry(inherited, "FA", "SY");
  text += AllowEntry(inherited, "FA", "BA");
  text += AllowEntry(inherited, SddlMask(users.onContents), "BU");
  return text;
}
