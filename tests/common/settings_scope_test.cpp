/*
 * Runs the lookup of a named setting against two pretend hives and records which of them is asked,
 * in which order. ReadInOrder is handed a reader for one hive and a function that gets the Lookup
 * out of its answer, so these tests touch no registry. A user's setting falls back to the machine
 * only when it is missing; the installation's values are read from and written to the machine
 * alone.
 */
#include "common/settings_scope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/names.h"

namespace {

// The value travels with its outcome, so a test can tell whose answer came back and not just that
// one was found.
struct Answer {
  Lookup lookup;
  std::string value;
};

// The read order over two hives, and which hives were asked.
TEST(SettingsScope, UserFirstThenTheMachineWhileTheUserHasNone) {
  struct Case {
    const char* what;
    const char* name;
    Answer user;
    Answer machine;
    std::string expected;
    std::vector<SettingHive> asked;
  };
  const Answer none{Lookup::kMissing, ""};
  const std::vector<Case> cases = {
      {"user has it",
       kValueButtonMap,
       {Lookup::kFound, "mine"},
       {Lookup::kFound, "old"},
       "mine",
       {SettingHive::kUser}},
      {"only the machine",
       kValueCurrentGame,
       none,
       {Lookup::kFound, "old"},
       "old",
       {SettingHive::kUser, SettingHive::kMachine}},
      {"neither", kValueCurrentPlayer, none, none, "", {SettingHive::kUser, SettingHive::kMachine}},
      // There but unusable (wrong type, too long): still the user's, never another's buttons.
      {"user's malformed",
       kValueButtonMap,
       {Lookup::kFound, "bad type"},
       {Lookup::kFound, "old"},
       "bad type",
       {SettingHive::kUser}},
      {"user's unreadable",
       kValueButtonMap,
       {Lookup::kFailed, ""},
       {Lookup::kFound, "old"},
       "",
       {SettingHive::kUser}},
      // The installation's values are the machine's alone: a user's copy is not looked at.
      {"Path",
       kValuePath,
       {Lookup::kFound, "C:\\Users\\Eve"},
       {Lookup::kFound, "C:\\Zolvan"},
       "C:\\Zolvan",
       {SettingHive::kMachine}},
      {"Language", kValueLanguage, {Lookup::kFound, "7"}, none, "", {SettingHive::kMachine}},
  };
  for (const Case& c : cases) {
    std::vector<SettingHive> asked;
    const Answer got = ReadInOrder(
        c.name,
        [&](SettingHive hive) {
          // Noted before answering, so a hive counts as asked even when it has nothing.
          asked.push_back(hive);
          return hive == SettingHive::kUser ? c.user : c.machine;
        },
        [](const Answer& answer) { return answer.lookup; });
    EXPECT_EQ(got.value, c.expected) << c.what;
    // Compares order and number too: a needless look at the machine fails here even if the value
    // is right.
    EXPECT_EQ(asked, c.asked) << c.what;
  }
}

TEST(SettingsScope, WhatEachUserSavesIsWrittenToTheirHive) {
  for (const char* name :
       {kValueButtonMap, kValueHoldButtons, kValueButtonMacros, kValueCurrentGame,
        kValueCurrentPlayer, kValueController, kValueControllerInputs}) {
    EXPECT_EQ(HiveToWrite(name), SettingHive::kUser) << name;
  }
  for (const char* name : {kValuePath, kValueLanguage}) {
    EXPECT_EQ(HiveToWrite(name), SettingHive::kMachine) << name;
  }
}

}  // namespace
