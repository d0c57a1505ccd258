#include "common/settings_repair.h"

#include <cwctype>

namespace {

constexpr std::uint32_t kRegDword = 4;
constexpr std::uint32_t kPathKeys = sizeof kRepairPath / sizeof kRepairPath[0];
constexpr const wchar_t* kSessionOnlyKeys[] = {
    L"SOFTWARE\\Zolvan\\Brannoc 2\\CurrentVersion\\HostPipe",
    L"SOFTWARE\\Zolvan\\Brannoc 2\\CurrentVersion\\HeldInput"};

bool SameName(const std::wstring& a, const wchar_t* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i] != L'\0'; ++i) {
    if (std::towupper(static_cast<wint_t>(a[i])) != std::towupper(static_cast<wint_t>(b[i]))) {
      return false;
    }
  }
  return i == a.size() && b[i] == L'\0';
}

RepairValue Dword(const wchar_t* name, std::uint32_t value) {
  RepairValue out;
  out.name = name;
  out.type = kRegDword;
  out.data = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
              static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
  return out;
}

bool ReadDword(RepairRegistry& registry, const std::wstring& path, const wchar_t* name,
               std::uint32_t* out) {
  std::vector<RepairValue> values;
  if (!registry.Values(path, &values)) {
    return false;
  }
  for (const RepairValue& value : values) {
    if (SameName(value.name, name) && value.type == kRegDword && value.data.size() == 4) {
      *out = value.data[0] | (value.data[1] << 8) | (value.data[2] << 16) |
             (static_cast<std::uint32_t>(value.data[3]) << 24);
      return true;
    }
  }
  return false;
}

// Copies the tree at `from` to `to`. With `merge`, a value `to` has already is kept, and the
// session's own keys are made volatile (with all below them); without, every key is ordinary.
bool CopyTree(RepairRegistry& registry, const std::wstring& from, const std::wstring& to,
              bool merge, bool isVolatile) {
  isVolatile = isVolatile || (merge && SessionOnlyKey(to));
  std::vector<RepairValue> values;
  std::vector<std::wstring> subkeys;
  if (!registry.CreateKey(to, isVolatile) || !registry.Values(from, &values) ||
      !registry.Subkeys(from, &subkeys)) {
    return false;
  }
  for (const RepairValue& value : values) {
    if ((!merge || !registry.HasValue(to, value.name)) && !registry.SetValue(to, value)) {
      return false;
    }
  }
  for (const std::wstring& name : subkeys) {
    std::wstring fromChild = from;
    fromChild.append(L"\\").append(name);
    std::wstring toChild = to;
    toChild.append(L"\\").append(name);
    if (!CopyTree(registry, fromChild, toChild, merge, isVolatile)) {
      return false;
    }
  }
  return true;
}

// The index in kRepairPath of the topmost volatile key of the path; -1 when there is none (the
// deepest key there is ordinary: a volatile key has only volatile keys below it). -2 when a key's
// state could not be had.
int TopVolatile(RepairRegistry& registry) {
  int deepest = static_cast<int>(kPathKeys) - 1;
  RepairKeyState state = RepairKeyState::kMissing;
  while (deepest >= 0 &&
         (state = registry.State(kRepairPath[deepest])) == RepairKeyState::kMissing) {
    --deepest;
  }
  if (deepest < 0 || state == RepairKeyState::kOrdinary) {
    return -1;
  }
  if (state == RepairKeyState::kUnknown) {
    return -2;
  }
  int top = deepest;
  while (top > 0) {
    const RepairKeyState above = registry.State(kRepairPath[top - 1]);
    if (above == RepairKeyState::kUnknown) {
      return -2;
    }
    if (above != RepairKeyState::kVolatile) {
      break;
    }
    --top;
  }
  return top;
}

}  // namespace

bool SessionOnlyKey(const std::wstring& path) {
  for (const wchar_t* key : kSessionOnlyKeys) {
    if (SameName(path, key)) {
      return true;
    }
  }
  return false;
}

RepairResult RepairSettingsKey(RepairRegistry& registry) {
  int top = -1;
  const RepairKeyState backup = registry.State(kRepairBackupKey);
  if (backup == RepairKeyState::kUnknown) {
    return RepairResult::kFailed;
  }
  if (backup != RepairKeyState::kMissing) {
    std::uint32_t whole = 0;
    std::uint32_t index = 0;
    if (ReadDword(registry, kRepairBackupKey, kRepairBackupWhole, &whole) && whole == 1 &&
        ReadDword(registry, kRepairBackupKey, kRepairBackupFor, &index) && index < kPathKeys &&
        registry.State(kRepairBackupTree) == RepairKeyState::kOrdinary) {
      top = static_cast<int>(index);  // cut short after the copy was whole: restore from it
    } else if (!registry.DeleteTree(kRepairBackupKey)) {
      return RepairResult::kFailed;  // cut short while copying: the original still stands
    }
  }
  if (top < 0) {
    top = TopVolatile(registry);
    if (top == -2) {
      return RepairResult::kFailed;
    }
    if (top == -1) {
      return RepairResult::kNothingToDo;
    }
    if (!registry.CreateKey(kRepairBackupKey, false) ||
        !registry.SetValue(kRepairBackupKey,
                           Dword(kRepairBackupFor, static_cast<std::uint32_t>(top))) ||
        !CopyTree(registry, kRepairPath[top], kRepairBackupTree, false, false) ||
        !registry.SetValue(kRepairBackupKey, Dword(kRepairBackupWhole, 1))) {
      return RepairResult::kFailed;
    }
  }
  // What is volatile of the path now goes: whatever of it is not in the backup was written by an
  // earlier version since (a cut-short repair leaves ordinary keys only).
  for (std::uint32_t i = static_cast<std::uint32_t>(top); i < kPathKeys; ++i) {
    const RepairKeyState state = registry.State(kRepairPath[i]);
    if (state == RepairKeyState::kUnknown) {
      return RepairResult::kFailed;
    }
    if (state == RepairKeyState::kVolatile) {
      if (!registry.DeleteTree(kRepairPath[i])) {
        return RepairResult::kFailed;
      }
      break;
    }
    if (state == RepairKeyState::kMissing) {
      break;
    }
  }
  // The mark goes first: a backup cut short while it is deleted is not taken for a whole one.
  if (!CopyTree(registry, kRepairBackupTree, kRepairPath[top], true, false) ||
      !registry.SetValue(kRepairBackupKey, Dword(kRepairBackupWhole, 0)) ||
      !registry.DeleteTree(kRepairBackupKey)) {
    return RepairResult::kFailed;
  }
  return RepairResult::kRepaired;
}
