#include "installer/users_access.h"

#include "common/access_text.h"

namespace {

constexpr std::uint32_t kFileModify = rights::kFileGenericRead | rights::kFileGenericWrite |
                                      rights::kFileGenericExecute | rights::kDelete;

}  // namespace

UsersAccess UsersAccessOf(SavedPlace place) {
  switch (place) {
    case SavedPlace::kSettingsKey:
      // Read only: a value a user could set would decide what other users' programs do. Set
      // anew on every install, so that an older installation's grant to set values goes.
      return {rights::kKeyRead, 0};
    case SavedPlace::kProfileFolder:
      // Add Game makes a folder, Save a file (through a temporary one it renames); the folder
      // itself may be neither deleted nor changed, so that it stays where the programs look.
      return {rights::kFileGenericRead | rights::kFileGenericExecute | rights::kFileWriteData |
                  rights::kFileAppendData,
              kFileModify};
    case SavedPlace::kGameIndex:
      // Rewritten, never deleted: users could not make it again beside the programs.
      return {rights::kFileGenericRead | rights::kFileGenericWrite, 0};
  }
  return {0, 0};
}

std::string AccessDescriptor(SavedPlace place) {
  const bool key = place == SavedPlace::kSettingsKey;
  const char* inherit = key ? "CI" : place == SavedPlace::kProfileFolder ? "OICI" : "";
  const char* all = key ? "KA" : "FA";
  const UsersAccess users = UsersAccessOf(place);
  std::string text = "D:P";
  text += AllowEntry(inherit, all, "SY");
  text += AllowEntry(inherit, all, "BA");
  text += AllowEntry("", SddlMask(users.onPlace), "BU");
  if (users.onContents != 0) {
    text += AllowEntry(key ? "CIIO" : "OICIIO", SddlMask(users.onContents), "BU");
  }
  return text;
}
