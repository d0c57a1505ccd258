// A ".vpr" file of any length and content, and a remembered selection of any names, through the
// profile store on the in-memory platform: selection read, profile loaded, published, saved.
// Checked: the profile holds the file's bytes (the empty profile's after a short file's end), the
// published map is the assignments' key parts, a profile loaded and saved again is byte-identical
// where the file was valid, no temporary file is left, and a path built from remembered names
// stays a file of the installation's profile folders.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "common/names.h"
#include "editor/store/profile_store.h"
#include "editor/store/publish.h"
#include "editor/store/string_ids.h"
#include "tests/editor/store/fake_editor_platform.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

const std::string kInstall = "C:\\Games\\Brannoc";

std::string Bytes(const ProfileFile& p) {
  return std::string(reinterpret_cast<const char*>(&p), sizeof p);
}

// Remembered names are short registry strings; their bytes come from the input.
std::string Name(FuzzInput& in) {
  const std::uint8_t pick = in.Byte();
  if (pick < 128) {
    return pick % 2 == 0 ? "Quake" : "Bob";
  }
  const auto raw = in.Take(pick % 40);
  return std::string(raw.begin(), raw.end()) + '\0';
}

bool InsideProfileFolders(const std::string& path) {
  for (const char* dir : {kProfileDir, kDefaultProfileDir}) {
    const std::string root = kInstall + "\\" + dir;
    if (path.compare(0, root.size(), root) != 0) {
      continue;
    }
    // One or two components below it (game, or game\player), none that climbs or names a drive,
    // the last one ending in ".vpr".
    const std::string rest = path.substr(root.size());
    if (rest.size() <= 4 || rest.compare(rest.size() - 4, 4, kProfileExtension) != 0 ||
        rest.find_first_of(":/") != std::string::npos) {
      return false;
    }
    int components = 0;
    for (std::size_t start = 0; start <= rest.size();) {
      std::size_t end = rest.find('\\', start);
      if (end == std::string::npos) {
        end = rest.size();
      }
      const std::string part = rest.substr(start, end - start);
      if (part.empty() || part == "." || part == "..") {
        return false;
      }
      ++components;
      start = end + 1;
    }
    return components <= 2;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  FakeEditorPlatform platform;
  platform.installFolder = kInstall;
  platform.texts[kTextNone] = "None ";
  const std::string game = Name(in);
  const std::string player = Name(in);
  platform
      .registry[FakeEditorPlatform::RegistryName(RegistryRoot::kCurrentUser, kSettingsKey,
                                                 kValueCurrentGame)]
      .assign(game.begin(), game.end());
  platform
      .registry[FakeEditorPlatform::RegistryName(RegistryRoot::kCurrentUser, kSettingsKey,
                                                 kValueCurrentPlayer)]
      .assign(player.begin(), player.end());

  ProfileStore store(platform);
  store.Start();
  store.LoadCurrentSelection();
  std::string path;
  if (!store.ProfilePath(path)) {
    return 0;  // a refused name: nothing to read or write
  }
  FUZZ_CHECK(InsideProfileFolders(path));
  platform.folders.insert(path.substr(0, path.rfind('\\')));

  const auto fileBytes = in.Take(in.Word16() % (sizeof(ProfileFile) + 200));
  const std::string file(fileBytes.begin(), fileBytes.end());
  platform.files[path] = file;
  store.LoadProfile();
  const std::string loaded = Bytes(store.CurrentProfile());
  const std::size_t valid = file.size() < loaded.size() ? file.size() : loaded.size();
  FUZZ_CHECK(loaded.compare(0, valid, file, 0, valid) == 0);
  FUZZ_CHECK(loaded.compare(valid, std::string::npos, Bytes(store.EmptyProfile()), valid,
                            std::string::npos) == 0);

  platform.windows[kAgentWindowClass] = 7;
  PublishAssignments(platform, store.CurrentProfile());
  const auto map = platform.RegistryValue(kValueButtonMap);
  FUZZ_CHECK(map.size() == kButtonMapPublishedBytes);
  for (int k = 0; k < kAssignments; ++k) {
    FUZZ_CHECK(std::memcmp(map.data() + sizeof(PackedRecord) * k,
                           &store.CurrentProfile().assignment[k].keys, sizeof(PackedRecord)) == 0);
  }
  FUZZ_CHECK(platform.posts.size() == 1 && platform.posts[0].window == 7);

  const SaveProfileResult saved = store.SaveProfile();
  if (store.CurrentPlayer()[0] == '\0') {
    FUZZ_CHECK(saved == SaveProfileResult::kNoPlayer);
    FUZZ_CHECK(platform.files[path] == file);
  } else {
    FUZZ_CHECK(saved == SaveProfileResult::kWritten);
    FUZZ_CHECK(platform.files[path] == loaded);
    FUZZ_CHECK(platform.files[path].compare(0, valid, file, 0, valid) == 0);
  }
  for (const auto& [name, content] : platform.files) {
    FUZZ_CHECK(name.size() < 4 || name.compare(name.size() - 4, 4, ".tmp") != 0);
  }
  return 0;
}
