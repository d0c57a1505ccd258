// "ProfileIndex.dat" of any content, loaded and saved again through the store's index code and
// the in-memory platform's private-profile functions. Checked: the table holds only usable,
// unrepeated names without gaps, and an index loaded, saved and loaded again gives the same table
// (every entry it listed is kept, each game's program, remembered player and key timing
// included), with no temporary file left; the agent's lookup of a program finds only a game that
// names it, and every game's key timing gives a period the driver host takes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "common/names.h"
#include "editor/store/game_index.h"
#include "common/profiles/name_rules.h"
#include "tests/editor/store/fake_editor_platform.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

const std::string kInstall = "C:\\Games\\Brannoc";

// The root title as an INI value holds it: without outer blanks. A title read with a blank at
// its end (only a NUL inside the line leaves one there) comes back without it.
std::string Title(const GameTable& table) {
  std::string title(table.rootTitle, strnlen(table.rootTitle, kNameBytes));
  const auto first = title.find_first_not_of(' ');
  return first == std::string::npos ? ""
                                    : title.substr(first, title.find_last_not_of(' ') - first + 1);
}

// The entries of two tables: the root title and every name, as the texts they hold.
bool SameEntries(const GameTable& a, const GameTable& b) {
  if (Title(a) != Title(b)) {
    return false;
  }
  for (int i = 0; i < kMaxGames; ++i) {
    if (std::strncmp(a.rows[i].game, b.rows[i].game, kNameBytes) != 0) {
      return false;
    }
    for (int j = 0; j < kMaxPlayers; ++j) {
      if (std::strncmp(a.rows[i].players[j], b.rows[i].players[j], kNameBytes) != 0) {
        return false;
      }
    }
    if (std::strncmp(a.settings[i].program, b.settings[i].program, kGameSettingBytes) != 0 ||
        std::strncmp(a.settings[i].player, b.settings[i].player, kGameSettingBytes) != 0 ||
        std::strncmp(a.settings[i].keyTiming, b.settings[i].keyTiming, kGameSettingBytes) != 0) {
      return false;
    }
  }
  return true;
}

void CheckTable(const GameTable& table) {
  FUZZ_CHECK(table.rootTitle[kNameBytes - 1] == '\0');
  const int games = CountGames(table);
  for (int i = 0; i < kMaxGames; ++i) {
    const GameRow& row = table.rows[i];
    const GameSettings& settings = table.settings[i];
    FUZZ_CHECK(settings.program[kGameSettingBytes - 1] == '\0');
    FUZZ_CHECK(settings.player[kGameSettingBytes - 1] == '\0');
    FUZZ_CHECK(settings.keyTiming[kGameSettingBytes - 1] == '\0');
    if (i >= games) {
      FUZZ_CHECK(row.game[0] == '\0' && settings.program[0] == '\0' && settings.player[0] == '\0' &&
                 settings.keyTiming[0] == '\0');
      continue;
    }
    const std::uint32_t period = KeyTimingPeriodMs(GameKeyTiming(table, row.game));
    FUZZ_CHECK(period >= kStandardTickMs && period <= kMaxTickMs);
    const int named = FindGameByProgram(table, settings.program);
    FUZZ_CHECK(settings.program[0] == '\0' ? named == -1 : (named >= 0 && named <= i));
    FUZZ_CHECK(CheckGameName(row.game) == NameVerdict::kUsable);
    for (int k = 0; k < i; ++k) {
      FUZZ_CHECK(!SameNameIgnoringCase(table.rows[k].game, row.game));
    }
    const int players = CountPlayers(row);
    for (int j = 0; j < kMaxPlayers; ++j) {
      if (j >= players) {
        FUZZ_CHECK(row.players[j][0] == '\0');
        continue;
      }
      FUZZ_CHECK(CheckPlayerName(row.players[j]) == NameVerdict::kUsable);
      for (int k = 0; k < j; ++k) {
        FUZZ_CHECK(!SameNameIgnoringCase(row.players[k], row.players[j]));
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FakeEditorPlatform platform;
  platform.folders.insert(kInstall);
  const std::string path = GameIndexPath(kInstall);
  platform.files[path].assign(reinterpret_cast<const char*>(data), size);

  GameTable first{};
  FUZZ_CHECK(LoadGameIndex(platform, kInstall, first));
  CheckTable(first);
  FUZZ_CHECK(SaveGameIndex(platform, kInstall, first));
  FUZZ_CHECK(platform.files.count(path + ".tmp") == 0);
  FUZZ_CHECK(platform.messages.empty());

  GameTable second{};
  FUZZ_CHECK(LoadGameIndex(platform, kInstall, second));
  FUZZ_CHECK(SameEntries(first, second));
  return 0;
}
