// The settings key made ordinary again, over a registry that keeps volatile keys as the system
// does (no ordinary key under a volatile one; a volatile key's tree gone at the session's end)
// and that can be cut off after any number of changes, as a program ended in the middle would be.
#include "common/settings_repair.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <map>

namespace {

std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) {
    c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  }
  return text;
}

std::wstring Parent(const std::wstring& path) {
  const std::size_t split = path.rfind(L'\\');
  return split == std::wstring::npos ? std::wstring() : path.substr(0, split);
}

struct FakeKey {
  std::wstring path;  // as made
  bool isVolatile = false;
  std::vector<RepairValue> values;
};

class FakeRegistry final : public RepairRegistry {
 public:
  std::map<std::wstring, FakeKey> keys;  // by lower-case path; "SOFTWARE" always there
  int changesLeft = -1;                  // -1: no end
  int changes = 0;
  bool unknownStates = false;

  FakeRegistry() { keys[L"software"] = {L"SOFTWARE", false, {}}; }

  // A program's own RegCreateKeyEx of a whole path with REG_OPTION_NON_VOLATILE (or volatile).
  void Make(const std::wstring& path, bool isVolatile) {
    const std::wstring parent = Parent(path);
    if (!parent.empty() && keys.count(Lower(parent)) == 0) {
      Make(parent, isVolatile);
    }
    if (keys.count(Lower(path)) == 0) {
      keys[Lower(path)] = {path, isVolatile, {}};
    }
  }
  void Put(const std::wstring& path, const std::wstring& name, const std::string& data) {
    RepairValue value{name, 3, std::vector<std::uint8_t>(data.begin(), data.end())};
    auto& values = keys.at(Lower(path)).values;
    const auto it = std::find_if(values.begin(), values.end(), [&](const RepairValue& v) {
      return Lower(v.name) == Lower(name);
    });
    if (it != values.end()) {
      *it = value;
    } else {
      values.push_back(value);
    }
  }
  // The value's data; "-" when the value or its key is missing.
  std::string Get(const std::wstring& path, const std::wstring& name) const {
    const auto key = keys.find(Lower(path));
    if (key == keys.end()) {
      return "-";
    }
    for (const RepairValue& value : key->second.values) {
      if (Lower(value.name) == Lower(name)) {
        return std::string(value.data.begin(), value.data.end());
      }
    }
    return "-";
  }
  bool IsVolatile(const std::wstring& path) const { return keys.at(Lower(path)).isVolatile; }
  bool Has(const std::wstring& path) const { return keys.count(Lower(path)) != 0; }
  void EndSession() {
    for (auto it = keys.begin(); it != keys.end();) {
      it = it->second.isVolatile ? keys.erase(it) : std::next(it);
    }
  }

  RepairKeyState State(const std::wstring& path) override {
    if (unknownStates) {
      return RepairKeyState::kUnknown;
    }
    const auto key = keys.find(Lower(path));
    if (key == keys.end()) {
      return RepairKeyState::kMissing;
    }
    return key->second.isVolatile ? RepairKeyState::kVolatile : RepairKeyState::kOrdinary;
  }
  bool Values(const std::wstring& path, std::vector<RepairValue>* values) override {
    const auto key = keys.find(Lower(path));
    if (key == keys.end()) {
      return false;
    }
    *values = key->second.values;
    return true;
  }
  bool Subkeys(const std::wstring& path, std::vector<std::wstring>* names) override {
    if (!Has(path)) {
      return false;
    }
    names->clear();
    const std::wstring prefix = Lower(path) + L"\\";
    for (const auto& [lower, key] : keys) {
      if (lower.rfind(prefix, 0) == 0 && lower.find(L'\\', prefix.size()) == std::wstring::npos) {
        names->push_back(key.path.substr(prefix.size()));
      }
    }
    return true;
  }
  bool CreateKey(const std::wstring& path, bool isVolatile) override {
    if (Has(path)) {
      return true;  // opened: how it was made stays
    }
    const auto parent = keys.find(Lower(Parent(path)));
    if (parent == keys.end() || (parent->second.isVolatile && !isVolatile) || !Change()) {
      return false;
    }
    keys[Lower(path)] = {path, isVolatile, {}};
    return true;
  }
  bool SetValue(const std::wstring& path, const RepairValue& value) override {
    if (!Has(path) || !Change()) {
      return false;
    }
    auto& values = keys.at(Lower(path)).values;
    const auto it = std::find_if(values.begin(), values.end(), [&](const RepairValue& v) {
      return Lower(v.name) == Lower(value.name);
    });
    if (it != values.end()) {
      *it = value;
    } else {
      values.push_back(value);
    }
    return true;
  }
  bool HasValue(const std::wstring& path, const std::wstring& name) override {
    return Get(path, name) != "-";
  }
  // One key at a time, deepest first, each a change of its own: cut off, part of the tree stays.
  bool DeleteTree(const std::wstring& path) override {
    for (;;) {
      const std::wstring prefix = Lower(path);
      std::wstring deepest;
      for (const auto& [lower, key] : keys) {
        if ((lower == prefix || lower.rfind(prefix + L"\\", 0) == 0) &&
            lower.size() > deepest.size()) {
          deepest = lower;
        }
      }
      if (deepest.empty()) {
        return true;
      }
      if (!Change()) {
        return false;
      }
      keys.erase(deepest);
    }
  }

 private:
  bool Change() {
    if (changesLeft == 0) {
      return false;
    }
    if (changesLeft > 0) {
      --changesLeft;
    }
    ++changes;
    return true;
  }
};

const std::wstring kZolvan = L"SOFTWARE\\Zolvan";
const std::wstring kProduct = L"SOFTWARE\\Zolvan\\Brannoc 2";
const std::wstring kSettings = L"SOFTWARE\\Zolvan\\Brannoc 2\\CurrentVersion";
const std::wstring kHostPipe = kSettings + L"\\HostPipe";
const std::wstring kHeld = kSettings + L"\\HeldInput";
const std::wstring kOther = kZolvan + L"\\Other";  // something else of the maker's

// A user's settings as an earlier version left them: the whole path made volatile from
// `volatileFrom` (an index of kRepairPath; 3: nothing volatile), with saved values, the
// published pipe name, a subkey of the settings key and a key beside the product.
FakeRegistry SavedSettings(int volatileFrom) {
  FakeRegistry registry;
  const std::wstring path[] = {kZolvan, kProduct, kSettings};
  for (int i = 0; i < 3; ++i) {
    registry.Make(path[i], i >= volatileFrom);
  }
  registry.Put(kSettings, L"ButtonMap", "map");
  registry.Put(kSettings, L"CurrentGame", "Doom");
  registry.Put(kSettings, L"HoldButtons", "\x02");
  registry.Make(kSettings + L"\\Extra", volatileFrom <= 2);
  registry.Put(kSettings + L"\\Extra", L"Kept", "yes");
  registry.Make(kHostPipe, true);
  registry.Put(kHostPipe, L"1", "\\\\.\\pipe\\T63JOY.1.abc");
  registry.Make(kOther, volatileFrom == 0);
  registry.Put(kOther, L"Note", "other");
  registry.Put(kZolvan, L"Top", "top");
  return registry;
}

// Everything the user saved is there, in ordinary keys, and the backup is gone.
void ExpectAllKept(const FakeRegistry& registry) {
  EXPECT_EQ(registry.Get(kSettings, L"ButtonMap"), "map");
  EXPECT_EQ(registry.Get(kSettings, L"CurrentGame"), "Doom");
  EXPECT_EQ(registry.Get(kSettings, L"HoldButtons"), "\x02");
  EXPECT_EQ(registry.Get(kSettings + L"\\Extra", L"Kept"), "yes");
  EXPECT_EQ(registry.Get(kOther, L"Note"), "other");
  EXPECT_EQ(registry.Get(kZolvan, L"Top"), "top");
  for (const std::wstring& path : {kZolvan, kProduct, kSettings, kSettings + L"\\Extra", kOther}) {
    EXPECT_FALSE(registry.IsVolatile(path)) << std::string(path.begin(), path.end());
  }
  EXPECT_FALSE(registry.Has(kRepairBackupKey));
}

TEST(SettingsRepair, AnOrdinaryOrMissingKeyIsLeftAlone) {
  FakeRegistry ordinary = SavedSettings(3);
  const auto before = ordinary.keys.size();
  EXPECT_EQ(RepairSettingsKey(ordinary), RepairResult::kNothingToDo);
  EXPECT_EQ(ordinary.changes, 0);
  EXPECT_EQ(ordinary.keys.size(), before);

  FakeRegistry fresh;
  EXPECT_EQ(RepairSettingsKey(fresh), RepairResult::kNothingToDo);
  EXPECT_EQ(fresh.changes, 0);

  FakeRegistry unknown = SavedSettings(2);
  unknown.unknownStates = true;
  EXPECT_EQ(RepairSettingsKey(unknown), RepairResult::kFailed);
  EXPECT_EQ(unknown.changes, 0);
}

TEST(SettingsRepair, EveryValueOutlivesTheSessionWhereverTheVolatilePartBegan) {
  for (int from = 0; from < 3; ++from) {
    SCOPED_TRACE(from);
    FakeRegistry registry = SavedSettings(from);
    EXPECT_EQ(RepairSettingsKey(registry), RepairResult::kRepaired);
    ExpectAllKept(registry);
    // The session's own keys stay volatile, with what they hold for this session.
    EXPECT_TRUE(registry.IsVolatile(kHostPipe));
    EXPECT_EQ(registry.Get(kHostPipe, L"1"), "\\\\.\\pipe\\T63JOY.1.abc");
    // Done once: the next start has nothing to do.
    registry.changes = 0;
    EXPECT_EQ(RepairSettingsKey(registry), RepairResult::kNothingToDo);
    EXPECT_EQ(registry.changes, 0);

    registry.EndSession();
    ExpectAllKept(registry);
    EXPECT_FALSE(registry.Has(kHostPipe));
  }
}

TEST(SettingsRepair, CutOffAfterAnyChangeTheNextStartFinishesItAndLosesNothing) {
  for (int from = 0; from < 3; ++from) {
    FakeRegistry whole = SavedSettings(from);
    ASSERT_EQ(RepairSettingsKey(whole), RepairResult::kRepaired);
    for (int cut = 0; cut < whole.changes; ++cut) {
      SCOPED_TRACE(testing::Message() << "volatile from " << from << ", cut after " << cut);
      FakeRegistry registry = SavedSettings(from);
      registry.changesLeft = cut;
      EXPECT_EQ(RepairSettingsKey(registry), RepairResult::kFailed);
      registry.changesLeft = -1;
      // Cut off while the backup itself went, there is nothing left to do.
      EXPECT_NE(RepairSettingsKey(registry), RepairResult::kFailed);
      ExpectAllKept(registry);
      EXPECT_TRUE(registry.IsVolatile(kHostPipe));
      registry.EndSession();
      ExpectAllKept(registry);
    }
  }
}

TEST(SettingsRepair, CutOffAndSignedOutTheBackupOnceWholeBringsEverythingBack) {
  FakeRegistry whole = SavedSettings(0);
  ASSERT_EQ(RepairSettingsKey(whole), RepairResult::kRepaired);
  int restoredFrom = 0;
  for (int cut = 0; cut < whole.changes; ++cut) {
    SCOPED_TRACE(cut);
    FakeRegistry registry = SavedSettings(0);
    registry.changesLeft = cut;
    RepairSettingsKey(registry);
    const bool backupWhole = registry.Get(kRepairBackupKey, kRepairBackupWhole) != "-";
    registry.EndSession();
    registry.changesLeft = -1;
    RepairSettingsKey(registry);
    EXPECT_FALSE(registry.Has(kRepairBackupKey));
    if (backupWhole) {
      ExpectAllKept(registry);
      ++restoredFrom;
    } else if (registry.Get(kSettings, L"ButtonMap") != "-") {
      ExpectAllKept(registry);  // cut off after the restore was done
    } else {
      // Before the copy was whole the volatile original went with the session, as it would
      // have without any repair; nothing half copied is taken for it.
      EXPECT_EQ(registry.Get(kOther, L"Note"), "-");
      EXPECT_EQ(registry.Get(kZolvan, L"Top"), "-");
    }
  }
  EXPECT_GT(restoredFrom, 0);
}

TEST(SettingsRepair, AValueSavedBetweenACutOffRestoreAndTheNextStartStays) {
  FakeRegistry whole = SavedSettings(1);
  ASSERT_EQ(RepairSettingsKey(whole), RepairResult::kRepaired);
  int checked = 0;
  for (int cut = 0; cut < whole.changes; ++cut) {
    SCOPED_TRACE(cut);
    FakeRegistry registry = SavedSettings(1);
    registry.changesLeft = cut;
    RepairSettingsKey(registry);
    registry.changesLeft = -1;
    if (registry.Get(kRepairBackupKey, kRepairBackupWhole) == "-" ||
        registry.State(kSettings) != RepairKeyState::kOrdinary) {
      continue;  // no restore under way, or the settings key not made again yet
    }
    // A program of this version saves meanwhile (an ordinary key).
    registry.Put(kSettings, L"ButtonMap", "newer");
    EXPECT_NE(RepairSettingsKey(registry), RepairResult::kFailed);
    EXPECT_EQ(registry.Get(kSettings, L"ButtonMap"), "newer");
    EXPECT_EQ(registry.Get(kSettings, L"CurrentGame"), "Doom");
    EXPECT_EQ(registry.Get(kOther, L"Note"), "other");
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

TEST(SettingsRepair, AForeignOrHalfWrittenBackupIsDroppedAndTheRepairRunsAfresh) {
  for (const char* whole : {"-", "\x02\x00\x00\x00"}) {
    FakeRegistry registry = SavedSettings(2);
    registry.Make(kRepairBackupTree, false);
    registry.Put(kRepairBackupTree, L"ButtonMap", "stale");
    if (std::string(whole) != "-") {
      RepairValue marker{kRepairBackupWhole, 4, {2, 0, 0, 0}};  // not 1
      registry.SetValue(kRepairBackupKey, marker);
    }
    EXPECT_EQ(RepairSettingsKey(registry), RepairResult::kRepaired);
    ExpectAllKept(registry);
  }
}

TEST(SettingsRepair, TheSessionsOwnKeysAreTheSettingsKeysHostPipeAndHeldInputOnly) {
  EXPECT_TRUE(SessionOnlyKey(kHostPipe));
  EXPECT_TRUE(SessionOnlyKey(L"software\\zolvan\\BRANNOC 2\\currentversion\\hostpipe"));
  EXPECT_TRUE(SessionOnlyKey(kHeld));
  EXPECT_FALSE(SessionOnlyKey(kSettings));
  EXPECT_FALSE(SessionOnlyKey(kSettings + L"\\HostPipe\\x"));
  EXPECT_FALSE(SessionOnlyKey(kZolvan + L"\\HostPipe"));
  EXPECT_FALSE(SessionOnlyKey(kSettings + L"\\HostPipes"));
}

}  // namespace
