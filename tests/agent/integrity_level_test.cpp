/*
 * Checks when keys count as refused by the program in front, using a table of integrity views and
 * the expected answer for each. Each view goes straight to KeysRefusedInFront, so no platform or
 * window is needed. The host's level is the one compared with the foreground's, and the agent's
 * own level stands in only when the host's is unknown.
 */
#include "agent/integrity_level.h"

#include <gtest/gtest.h>

namespace {

// Value-initialised, in contrast to Level(), which sets the first member to true.
constexpr IntegrityRead kUnknown{};
constexpr IntegrityRead Level(std::uint32_t level) {
  return {true, level};
}

TEST(IntegrityLevel, KeysAreRefusedOnlyInFrontOfAHigherLevel) {
  struct Case {
    const char* what;
    IntegrityView view;  // foreground, host, own
    bool refused;
  };
  // Refusal needs a strictly higher level in front, so equal levels pass. Levels compare as
  // numbers: 0x2010 lies above medium and is refused there. An unreadable foreground counts as
  // high, which a medium host is below but a high host is not.
  const Case cases[] = {
      {"same level",
       {Level(kIntegrityMedium), Level(kIntegrityMedium), Level(kIntegrityMedium)},
       false},
      {"game run as administrator",
       {Level(kIntegrityHigh), Level(kIntegrityMedium), Level(kIntegrityMedium)},
       true},
      {"medium-plus is above medium",
       {Level(kIntegrityMediumPlus), Level(kIntegrityMedium), kUnknown},
       true},
      {"system window", {Level(kIntegritySystem), Level(kIntegrityHigh), kUnknown}, true},
      {"lower level in front", {Level(kIntegrityLow), Level(kIntegrityMedium), kUnknown}, false},
      {"untrusted in front", {Level(kIntegrityUntrusted), Level(kIntegrityLow), kUnknown}, false},
      {"host elevated, agent not: the host's level counts",
       {Level(kIntegrityHigh), Level(kIntegrityHigh), Level(kIntegrityMedium)},
       false},
      {"agent elevated, host not: the host's level counts",
       {Level(kIntegrityHigh), Level(kIntegrityMedium), Level(kIntegrityHigh)},
       true},
      {"host unreadable: the agent's own level",
       {Level(kIntegrityHigh), kUnknown, Level(kIntegrityMedium)},
       true},
      {"host unreadable, agent as high",
       {Level(kIntegrityHigh), kUnknown, Level(kIntegrityHigh)},
       false},
      {"unreadable program in front counts as high",
       {kUnknown, Level(kIntegrityMedium), Level(kIntegrityMedium)},
       true},
      {"unreadable program in front, host elevated",
       {kUnknown, Level(kIntegrityHigh), Level(kIntegrityMedium)},
       false},
      {"nothing known: no warning", {Level(kIntegrityHigh), kUnknown, kUnknown}, false},
      {"a level between the named ones", {Level(0x2010), Level(kIntegrityMedium), kUnknown}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeysRefusedInFront(c.view), c.refused) << c.what;
  }
}

}  // namespace
