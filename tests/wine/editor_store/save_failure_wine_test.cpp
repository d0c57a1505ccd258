// A Save that fails part way, on the real files: the disk filling up while the profile or the
// index is written, or the profile or the index held open by another program. Whatever fails, the
// previous ".vpr" and "ProfileIndex.dat" stay as they were and no temporary file is left.
#include <windows.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/code_macro_names.h"
#include "editor/store/button_panels.h"
#include "editor/store/profile_store.h"
#include "editor/store/save_sequence.h"
#include "tests/wine/support/installed_editor_platform.h"
#include "tests/wine/support/wine_test.h"

namespace {

const std::string kIndex = wt::UserPath("ProfileIndex.dat");
const std::string kProfile = wt::UserPath("profile\\Quake\\Bob.vpr");

// The real platform, with a disk that fills up: a file write stores only half of its bytes, or
// the index's private-profile writes stop after some succeeded. Message boxes are noted.
class FillingDisk : public InstalledEditorPlatform {
 public:
  FillingDisk() : InstalledEditorPlatform(GetModuleHandleA(nullptr)) {}
  bool halfWrites = false;
  int iniWritesLeft = -1;  // -1: no limit
  std::vector<std::string> messages;

  bool WriteWholeFile(const std::string& path, const void* data, std::size_t size) override {
    if (halfWrites && size > 1) {
      Win32EditorPlatform::WriteWholeFile(path, data, size / 2);
      return false;
    }
    return Win32EditorPlatform::WriteWholeFile(path, data, size);
  }
  bool IniWriteString(const char* section, const char* key, const char* value,
                      const std::string& path) override {
    if (iniWritesLeft == 0) {
      return false;
    }
    if (iniWritesLeft > 0) {
      --iniWritesLeft;
    }
    return Win32EditorPlatform::IniWriteString(section, key, value, path);
  }
  void ShowMessage(const std::string& text, const std::string&, MessageIcon) override {
    messages.push_back(text);
  }
};

// Six panels that hand out what the test put in them.
class Panels : public ButtonPanels {
 public:
  ButtonAssignment held[6] = {};
  void FitAssignment(int panel, const ButtonAssignment& a) override { held[panel] = a; }
  void GetAssignment(int panel, ButtonAssignment& a) const override { a = held[panel]; }
  void Repaint(int) override {}
  ButtonModeEntry Mode(int) const override { return {}; }
  void SetMode(int, const ButtonModeEntry&) override {}
  const MacroNames& Names() const override { return names; }
  CodeMacroNames names;
};

bool NoTemporaryFiles() {
  return GetFileAttributesA((kIndex + ".tmp").c_str()) == INVALID_FILE_ATTRIBUTES &&
         GetFileAttributesA((kProfile + ".tmp").c_str()) == INVALID_FILE_ATTRIBUTES;
}

struct Failure {
  const char* name;
  std::function<void(FillingDisk&)> disk;
  const char* lockedFile;  // held open without sharing during the save, or null
  bool profileFails;
  bool indexFails;
};

}  // namespace

// Each failed step is reported and keeps its file; the steps that can still write do.
WT_TEST(FailedSaveKeepsThePreviousFiles) {
  CreateDirectoryA(wt::UserPath("profile").c_str(), nullptr);
  CreateDirectoryA(wt::UserPath("profile\\Quake").c_str(), nullptr);
  std::string previousProfile(sizeof(ProfileFile), '\0');
  for (std::size_t i = 0; i < previousProfile.size(); ++i) {
    previousProfile[i] = static_cast<char>(i * 7 + 1);
  }
  const std::string previousIndex = wt::ReadWholeFile(kIndex).value_or("");
  WT_REQUIRE(!previousIndex.empty());

  const Failure failures[] = {
      {"disk full while the profile is written", [](FillingDisk& d) { d.halfWrites = true; },
       nullptr, true, false},
      {"disk full part way through the index", [](FillingDisk& d) { d.iniWritesLeft = 3; }, nullptr,
       false, true},
      {"disk full for both",
       [](FillingDisk& d) {
         d.halfWrites = true;
         d.iniWritesLeft = 0;
       },
       nullptr, true, true},
      {"profile held open", [](FillingDisk&) {}, "profile", true, false},
      {"index held open", [](FillingDisk&) {}, "index", false, true},
  };
  for (const Failure& failure : failures) {
    wt::Case label(failure.name);
    WT_REQUIRE(wt::WriteWholeFile(kProfile, previousProfile));
    WT_REQUIRE(wt::WriteWholeFile(kIndex, previousIndex));
    FillingDisk platform;
    ProfileStore store(platform);
    store.Start();
    WT_REQUIRE(store.LoadGameIndex());
    // The index lists entries the editor does not show, and loading notes them once; only the
    // save's own messages are counted below.
    platform.messages.clear();
    store.SetCurrentGame("Quake");
    store.SetCurrentPlayer("Bob");
    store.LoadProfile();
    WT_REQUIRE(std::memcmp(&store.CurrentProfile(), previousProfile.data(), sizeof(ProfileFile)) ==
               0);
    // The edits a Save would store: a new game, a new player and a changed panel.
    WT_CHECK_EQ(InsertGame(store.Table(), "Pong"), TableResult::kDone);
    WT_CHECK_EQ(InsertPlayer(store.Table(), "Quake", "Eve"), TableResult::kDone);
    Panels panels;
    std::strcpy(panels.held[0].text, "Ctrl+C ");
    panels.held[0].keys.totalKeys = 2;
    panels.held[0].keys.stepKeys[0] = 2;
    panels.held[0].keys.keys[0] = 0x1D;
    panels.held[0].keys.keys[1] = 0x2E;

    failure.disk(platform);
    HANDLE lock = INVALID_HANDLE_VALUE;
    if (failure.lockedFile != nullptr) {
      const std::string& path = std::strcmp(failure.lockedFile, "index") == 0 ? kIndex : kProfile;
      lock = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
      WT_REQUIRE(lock != INVALID_HANDLE_VALUE);
    }
    SaveAndPublish(store, panels, platform);
    if (lock != INVALID_HANDLE_VALUE) {
      CloseHandle(lock);
    }
    const std::string profile = wt::ReadWholeFile(kProfile).value_or("<missing>");
    const std::string index = wt::ReadWholeFile(kIndex).value_or("<missing>");
    if (failure.profileFails) {
      WT_CHECK_EQ(profile, previousProfile);
    } else {
      WT_CHECK(profile.size() == sizeof(ProfileFile) &&
               std::memcmp(profile.data(), &store.CurrentProfile(), sizeof(ProfileFile)) == 0);
    }
    if (failure.indexFails) {
      WT_CHECK_EQ(index, previousIndex);
    } else {
      WT_CHECK(index.find("Pong") != std::string::npos && index.find("Eve") != std::string::npos);
    }
    WT_CHECK(NoTemporaryFiles());
    WT_CHECK_EQ(platform.messages.size(),
                static_cast<std::size_t>(failure.profileFails) + failure.indexFails);
  }
}
