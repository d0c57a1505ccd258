#include "agent/foreground_profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "agent/agent_window.h"
#include "common/messages.h"
#include "common/profile_file.h"
#include "common/byte_check.h"
#include "common/profiles/hold_file.h"
#include "common/profiles/macro_file.h"
#include "fake_agent_platform.h"

namespace {

const ButtonModes kNoModes{};

// The index and the players' files are the user's own; the default profiles the installation's.
constexpr char kUserFolder[] = "C:\\Users\\ann\\Brannoc";
constexpr char kIndex[] = "C:\\Users\\ann\\Brannoc\\ProfileIndex.dat";
constexpr std::uint8_t kPublishedKey = 0x30;

// A profile file whose button 1 types `key`.
std::string ProfileTyping(std::uint8_t key) {
  ProfileFile profile{};
  PackedRecord& button1 = profile.assignment[kFirstPanelAssignment].keys;
  button1.totalKeys = 1;
  button1.stepKeys[0] = 1;
  button1.keys[0] = key;
  return {reinterpret_cast<const char*>(&profile), sizeof profile};
}

class ForegroundProfileTest : public ::testing::Test {
 protected:
  ForegroundProfileTest() {
    platform.texts = {{2001, "Spielgeräte-Profil"}, {2004, "Profil nicht lesbar"}};
    std::vector<std::uint8_t> map(kButtonMapPublishedBytes, 0);
    map[sizeof(PackedRecord) * 4 + 1] = 1;
    map[sizeof(PackedRecord) * 4 + 11] = kPublishedKey;
    platform.SetBinary("ButtonMap", map);
    platform.profiles.files[kIndex] =
        "[Games]\r\nRootTitle=Games\r\n0=Quake\r\n1=Doom\r\n2=Tetris\r\n3=Hexen\r\nNumber=4\r\n"
        "[Quake]\r\n0=Ann\r\n1=Bob\r\nNumber=2\r\nProgram=quake.exe\r\nPlayer=bob\r\n"
        "KeyTiming=60\r\n"
        "[Doom]\r\n0=Cid\r\nNumber=1\r\nProgram=DOOM.EXE\r\n"
        "[Tetris]\r\n0=Dee\r\nNumber=1\r\nProgram=tetris.exe\r\nPlayer=Dee\r\n"
        "[Hexen]\r\n0=Eve\r\nNumber=1\r\nProgram=hexen.exe\r\nPlayer=..\\..\\Eve\r\n"
        "KeyTiming=30\r\n";
    platform.SetString("CurrentGame", "Hexen");  // the published map is Hexen's
    platform.userFolder = kUserFolder;
    // What another user could have written into an earlier version's shared index and profiles:
    // never read.
    platform.profiles.files["C:\\Zolvan\\ProfileIndex.dat"] =
        "[Games]\r\n0=Evil\r\nNumber=1\r\n[Evil]\r\n0=Mal\r\nNumber=1\r\nProgram=notepad.exe\r\n"
        "Player=Mal\r\n";
    platform.profiles.files["C:\\Zolvan\\profile\\Evil\\Mal.vpr"] = ProfileTyping(0x44);
    platform.profiles.files["C:\\Zolvan\\profile\\Quake\\Bob.vpr"] = ProfileTyping(0x44);
    platform.profiles.files["C:\\Users\\ann\\Brannoc\\profile\\Quake\\Bob.vpr"] =
        ProfileTyping(0x11);
    platform.profiles.files["C:\\Users\\ann\\Brannoc\\profile\\Quake\\Ann.vpr"] =
        ProfileTyping(0x12);
    platform.profiles.files["C:\\Zolvan\\defaultprofile\\Doom.vpr"] = ProfileTyping(0x22);
    platform.profiles.files["C:\\Users\\ann\\Brannoc\\profile\\Tetris\\Dee.vpr"] =
        ProfileTyping(0x33);
    platform.profiles.unreadable.insert("C:\\Users\\ann\\Brannoc\\profile\\Tetris\\Dee.vpr");
    platform.driverPresent = true;
    window.OnMessage(kWmInitDialog, 0, 0);
    window.OnTimer();  // the first tick supplies the driver with the published map
    platform.tablesSent.clear();
    platform.calls.clear();
  }

  // One tick with `program` in front: the key of button 1 in each table sent, and the tips set.
  struct Seen {
    std::vector<int> keysSent;
    std::vector<std::string> tips;
    bool read;                              // the index or a profile was read
    std::vector<std::string> periods = {};  // the tick periods sent, each before its table
    std::vector<std::string> holds = {};    // the hold choices sent, each before its table
    std::vector<std::string> timed = {};    // the timed macros' buttons sent, each before its table
  };
  Seen TickWith(const std::string& program) {
    platform.foreground = program;
    platform.tablesSent.clear();
    platform.calls.clear();
    platform.profiles.reads = 0;
    window.OnTimer();
    Seen seen{{}, {}, platform.profiles.reads > 0};
    for (const MacroTable& table : platform.tablesSent) {
      seen.keysSent.push_back(table.record[4].stepCount == 0 ? 0 : table.record[4].slot[0][0]);
    }
    for (const std::string& call : platform.calls) {
      if (call.rfind("tip ", 0) == 0) {
        seen.tips.push_back(call.substr(4));
      }
      if (call.rfind("period ", 0) == 0) {
        seen.periods.push_back(call.substr(7));
      }
      if (call.rfind("hold ", 0) == 0) {
        seen.holds.push_back(call.substr(5));
      }
      if (call.rfind("timed ", 0) == 0) {
        seen.timed.push_back(call.substr(6));
      }
    }
    return seen;
  }

  FakeAgentPlatform platform;
  AgentWindow window{platform, 2};
};

// The program in front, tick after tick: what goes to the driver and what the tip says.
TEST_F(ForegroundProfileTest, TableFollowsTheProgramInFront) {
  const struct {
    const char* program;
    std::vector<int> keysSent;
    std::vector<std::string> tips;
    bool read;
  } steps[] = {
      // No game names it and the published map is in use: nothing to send.
      {"notepad.exe", {}, {}, true},
      // The same program again: nothing read, nothing sent.
      {"notepad.exe", {}, {}, false},
      // Named (letter case aside): the remembered player's profile, listed spelling in the tip.
      {"Quake.exe", {0x11}, {"Quake: Bob - Spielgeräte-Profil"}, true},
      {"Quake.exe", {}, {}, false},
      // No window in front, as while windows are switched: the table stays.
      {"", {}, {}, false},
      // A game that remembers no player: its default profile.
      {"doom.exe", {0x22}, {"Doom - Spielgeräte-Profil"}, true},
      // A remembered player that is not a listed name: the default profile, which is missing, so
      // nothing is assigned (what the editor shows and publishes for it).
      {"hexen.exe", {0}, {"Hexen - Spielgeräte-Profil"}, true},
      // A profile that cannot be read: the table in use stays, and the tip says so.
      {"tetris.exe", {}, {"Tetris: Dee - Profil nicht lesbar"}, true},
      // Back to a program no game names: the published map again.
      {"calc.exe", {kPublishedKey}, {"Spielgeräte-Profil"}, true},
      {"explorer.exe", {}, {}, true},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.program);
    const Seen seen = TickWith(step.program);
    EXPECT_EQ(seen.keysSent, step.keysSent);
    EXPECT_EQ(seen.tips, step.tips);
    EXPECT_EQ(seen.read, step.read);
  }
}

// Each table goes with its game's tick period: a game's own on a switch by the program in front,
// the published map's game's (here Hexen, 30 frames a second) on the way back.
TEST_F(ForegroundProfileTest, EachTableGoesWithItsGamesPeriod) {
  const struct {
    const char* program;
    std::vector<std::string> periods;
  } steps[] = {
      {"quake.exe", {"7"}},  // Quake at 60 frames a second
      {"doom.exe", {"1"}},   // Doom names no timing: Standard
      {"calc.exe", {"13"}},  // the published map, Hexen's
      {"hexen.exe", {"13"}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.program);
    EXPECT_EQ(TickWith(step.program).periods, step.periods);
  }
  // The driver comes back: the table in use goes again with its period.
  platform.driverPresent = false;
  TickWith("hexen.exe");
  platform.driverPresent = true;
  EXPECT_EQ(TickWith("hexen.exe").periods, (std::vector<std::string>{"13"}));
}

// A game's table goes with its player's hold choices, read from the side file written with that
// very profile file; a side file of another image, a damaged one or none is no holds. The published
// map goes back with its own ("HoldButtons").
TEST_F(ForegroundProfileTest, EachTableGoesWithItsPlayersHoldChoices) {
  constexpr char kBob[] = "C:\\Users\\ann\\Brannoc\\profile\\Quake\\Bob.vpr";
  constexpr char kBobHold[] = "C:\\Users\\ann\\Brannoc\\profile\\Quake\\Bob.hold";
  const std::string bob = platform.profiles.files[kBob];
  ProfileFile bobProfile;
  std::memcpy(&bobProfile, bob.data(), sizeof bobProfile);
  const HoldFileRecord forBob = BuildHoldFile(0x3, bobProfile);
  const std::string bobHold(reinterpret_cast<const char*>(&forBob), sizeof forBob);
  const HoldFileRecord forOther = BuildHoldFile(0x3, ProfileFile{});
  platform.SetDword("HoldButtons", 0x4);
  window.OnMessage(WM_AGENT_RELOAD, 0, 0);
  struct Step {
    const char* name;
    std::function<void()> files;
    const char* program;
    std::vector<std::string> holds;
  };
  const std::vector<Step> steps = {
      {"written with the profile",
       [&] { platform.profiles.files[kBobHold] = bobHold; },
       "quake.exe",
       {"3"}},
      {"back to the published map", [] {}, "calc.exe", {"4"}},
      {"written with another profile",
       [&] {
         platform.profiles.files[kBobHold] =
             std::string(reinterpret_cast<const char*>(&forOther), sizeof forOther);
       },
       "quake.exe",
       {"0"}},
      {"", [] {}, "calc.exe", {"4"}},
      {"cut short",
       [&] { platform.profiles.files[kBobHold] = bobHold.substr(0, 11); },
       "quake.exe",
       {"0"}},
      {"", [] {}, "calc.exe", {"4"}},
      {"none", [&] { platform.profiles.files.erase(kBobHold); }, "quake.exe", {"0"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.files();
    EXPECT_EQ(TickWith(step.program).holds, step.holds);
  }
}

// The same for timed macros: the player's ".vpm" written with that very profile goes with the
// game's table, named for it; the published map's "ButtonMacros" go back with the map.
TEST_F(ForegroundProfileTest, EachTableGoesWithItsPlayersTimedMacros) {
  constexpr char kBob[] = "C:\\Users\\ann\\Brannoc\\profile\\Quake\\Bob.vpr";
  constexpr char kBobMacros[] = "C:\\Users\\ann\\Brannoc\\profile\\Quake\\Bob.vpm";
  ProfileFile bob;
  std::memcpy(&bob, platform.profiles.files[kBob].data(), sizeof bob);
  TimedMacroSet set{};
  set.present = 0x2;  // button 2: a right click
  set.macro[1].stepCount = 1;
  set.macro[1].step[0].mouse = kMouseRight;
  std::vector<std::uint8_t> bytes(kSideDataWrittenMax);
  bytes.resize(BuildMacroFile(set, bob, bytes.data()));
  platform.profiles.files[kBobMacros] = std::string(bytes.begin(), bytes.end());
  // Beside the published map, written for its bytes: button 1 waits.
  TimedMacroSet published{};
  published.present = 0x1;
  published.macro[0].stepCount = 1;
  published.macro[0].step[0].keyCount = 1;
  published.macro[0].step[0].keys[0] = kPublishedKey;
  SetStepWaitMs(published.macro[0].step[0], 1500);
  const std::vector<std::uint8_t>& map = platform.settings["ButtonMap"].bytes;
  std::vector<std::uint8_t> side(kSideDataWrittenMax);
  side.resize(BuildSideData(published, map.data(), map.size(), side.data()));
  platform.SetBinary("ButtonMacros", side);
  window.OnMessage(WM_AGENT_RELOAD, 0, 0);

  EXPECT_EQ(TickWith("quake.exe").timed, (std::vector<std::string>{"2"}));
  ASSERT_FALSE(platform.timedSent.empty());
  EXPECT_EQ(std::memcmp(&platform.timedSent.back().set, &set, sizeof set), 0);
  EXPECT_EQ(platform.timedSent.back().tableCheck,
            ByteCheck(&platform.tablesSent.back(), sizeof(MacroTable)));
  EXPECT_EQ(TickWith("calc.exe").timed, (std::vector<std::string>{"1"}));
  EXPECT_EQ(StepWaitMs(platform.timedSent.back().set.macro[0].step[0]), 1500u);
  // Bob's profile saved since by an earlier version: his ten-step records play.
  bob.assignment[5].keys.stepKeys[0] = 1;
  platform.profiles.files[kBob] = std::string(reinterpret_cast<const char*>(&bob), sizeof bob);
  EXPECT_EQ(TickWith("quake.exe").timed, (std::vector<std::string>{"0"}));
  // And a map an earlier version published over the value: none for it either.
  std::vector<std::uint8_t> older = map;
  older[sizeof(PackedRecord) * 5 + 1] = 1;
  platform.SetBinary("ButtonMap", older);
  window.OnMessage(WM_AGENT_RELOAD, 0, 0);
  EXPECT_EQ(TickWith("calc.exe").timed, (std::vector<std::string>{}));  // in use already
  EXPECT_EQ(window.delivery().timedMacros().present, 0);
}

// The shift set and the modes go the same way, before each table and named for it: a player's
// from the ".vpm", the published map's from "ButtonMacros". Where none were written, the modes
// sent are the hold choices; a profile saved since by an earlier version sends an empty shift set.
TEST_F(ForegroundProfileTest, EachTableGoesWithItsShiftSetAndModes) {
  constexpr char kBob[] = "C:\\Users\\ann\\Brannoc\\profile\\Quake\\Bob.vpr";
  constexpr char kBobMacros[] = "C:\\Users\\ann\\Brannoc\\profile\\Quake\\Bob.vpm";
  ProfileFile bob;
  std::memcpy(&bob, platform.profiles.files[kBob].data(), sizeof bob);
  ShiftSideData bobShift{};
  bobShift.shifted.present = 0x4;  // the shift set's button 3
  bobShift.shifted.macro[2].stepCount = 1;
  bobShift.shifted.macro[2].step[0].keyCount = 1;
  bobShift.shifted.macro[2].step[0].keys[0] = 0x10;
  bobShift.hasModes = true;
  bobShift.modes.entry[1][2] = MakeModeEntry(ButtonMode::kToggleRepeat, 250);
  std::vector<std::uint8_t> bytes(kSideDataWrittenMax);
  bytes.resize(BuildMacroFile(TimedMacroSet{}, bobShift, bob, bytes.data()));
  platform.profiles.files[kBobMacros] = std::string(bytes.begin(), bytes.end());
  // Beside the published map: a shift set, no modes, and "HoldButtons" holding button 1.
  ShiftSideData published{};
  published.shifted.present = 0x1;
  published.shifted.macro[0].stepCount = 1;
  published.shifted.macro[0].step[0].mouse = kMouseLeft;
  const std::vector<std::uint8_t>& map = platform.settings["ButtonMap"].bytes;
  std::vector<std::uint8_t> side(kSideDataWrittenMax);
  side.resize(BuildSideData(TimedMacroSet{}, published, map.data(), map.size(), side.data()));
  platform.SetBinary("ButtonMacros", side);
  platform.SetDword("HoldButtons", 0x1);
  window.OnMessage(WM_AGENT_RELOAD, 0, 0);

  const auto sentBeforeItsTable = [&]() -> const FakeAgentPlatform::ShiftSent& {
    EXPECT_FALSE(platform.shiftSent.empty());
    const FakeAgentPlatform::ShiftSent& sent = platform.shiftSent.back();
    EXPECT_TRUE(sent.whole);
    EXPECT_EQ(sent.tableCheck, ByteCheck(&platform.tablesSent.back(), sizeof(MacroTable)));
    const auto table = std::find(platform.calls.begin(), platform.calls.end(), "send table");
    EXPECT_LE(sent.callsBefore, static_cast<std::size_t>(table - platform.calls.begin()));
    return sent;
  };
  TickWith("quake.exe");
  const FakeAgentPlatform::ShiftSent& bobSent = sentBeforeItsTable();
  EXPECT_EQ(std::memcmp(&bobSent.shifted, &bobShift.shifted, sizeof bobShift.shifted), 0);
  EXPECT_EQ(std::memcmp(&bobSent.modes, &bobShift.modes, sizeof bobShift.modes), 0);

  TickWith("calc.exe");
  const FakeAgentPlatform::ShiftSent& mapSent = sentBeforeItsTable();
  EXPECT_EQ(mapSent.shifted.present, 0x1);
  EXPECT_EQ(ModeOf(mapSent.modes.entry[0][0]), ButtonMode::kHold) << "the hold choice";
  EXPECT_EQ(ModeOf(mapSent.modes.entry[1][0]), ButtonMode::kTap);

  // Bob's profile saved since by an earlier version: no shift set, no modes.
  bob.assignment[5].keys.stepKeys[0] = 1;
  platform.profiles.files[kBob] = std::string(reinterpret_cast<const char*>(&bob), sizeof bob);
  TickWith("quake.exe");
  const FakeAgentPlatform::ShiftSent& olderSent = sentBeforeItsTable();
  EXPECT_EQ(olderSent.shifted.present, 0);
  EXPECT_EQ(std::memcmp(&olderSent.modes, &kNoModes, sizeof kNoModes), 0);
}

TEST_F(ForegroundProfileTest, UnreadableProfileKeepsTheGameTableInUse) {
  TickWith("quake.exe");
  EXPECT_EQ(TickWith("tetris.exe").keysSent, std::vector<int>{});
  EXPECT_EQ(window.delivery().deviceTable().record[4].slot[0][0], 0x11);
  // A missing index names no game: the published map comes back.
  platform.profiles.files.erase(kIndex);
  EXPECT_EQ(TickWith("doom.exe").keysSent, std::vector<int>{kPublishedKey});
}

TEST_F(ForegroundProfileTest, DriverThatComesBackGetsTheGameTable) {
  TickWith("quake.exe");
  platform.driverPresent = false;
  TickWith("quake.exe");
  platform.driverPresent = true;
  EXPECT_EQ(TickWith("quake.exe").keysSent, std::vector<int>{0x11});
  EXPECT_EQ(platform.calls.front(), "probe");
}

// A reload while a game is in front sends the new published map, as ever; the next tick reads the
// game's profile again, which the save may have changed.
TEST_F(ForegroundProfileTest, ReloadThenTheGameAgain) {
  TickWith("quake.exe");
  platform.tablesSent.clear();
  platform.calls.clear();
  platform.profiles.files["C:\\Users\\ann\\Brannoc\\profile\\Quake\\Bob.vpr"] = ProfileTyping(0x13);
  window.OnMessage(WM_AGENT_RELOAD, 0, 0);
  ASSERT_EQ(platform.tablesSent.size(), 1u);
  EXPECT_EQ(platform.tablesSent[0].record[4].slot[0][0], kPublishedKey);
  EXPECT_EQ(platform.calls.back(), "tip Spielgeräte-Profil");
  const Seen seen = TickWith("quake.exe");
  EXPECT_EQ(seen.keysSent, std::vector<int>{0x13});
  EXPECT_EQ(seen.tips, std::vector<std::string>{"Quake: Bob - Spielgeräte-Profil"});
}

TEST_F(ForegroundProfileTest, TipIsCutTo63Characters) {
  platform.texts[2001] = std::string(60, 'p');
  TickWith("quake.exe");
  char tip[kTrayTipMaxChars + 1];
  window.MakeTip(tip);
  EXPECT_EQ(std::string(tip), "Quake: Bob - " + std::string(50, 'p'));
}

}  // namespace
