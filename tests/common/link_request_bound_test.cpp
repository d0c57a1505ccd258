/*
 * Checks the timing rules of a link request: how much of its bound is left, what follows an
 * exchange, and when a host that timed out may be tried again. Times go in as plain numbers, so
 * the tables can sit exactly on each limit without a clock or a connection.
 */
#include "common/link_request_bound.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(LinkRequestBound, TimeLeftRunsOutAtTheBoundAndNeverWraps) {
  struct Case {
    std::uint64_t start;
    std::uint64_t now;
    std::uint32_t left;
  };
  // In the last row 6 ms have passed. Cut to 32 bits, the later time would be 5, seem to lie
  // before the start and wrongly give the whole bound.
  const std::vector<Case> cases = {
      {1000, 1000, kLinkRequestBoundMs},
      {1000, 1001, kLinkRequestBoundMs - 1},
      {1000, 1000 + kLinkRequestBoundMs - 1, 1},
      {1000, 1000 + kLinkRequestBoundMs, 0},
      {1000, 1000 + 10 * kLinkRequestBoundMs, 0},
      {1000, 999, kLinkRequestBoundMs},  // a clock read before the start counts as no time spent
      {0xFFFFFFFFull, 0x100000000ull + 5, kLinkRequestBoundMs - 6},  // past 32 bits of ms
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LinkTimeLeft(c.start, c.now), c.left) << c.start << " " << c.now;
  }
}

TEST(LinkRequestBound, OnlyABrokenKeptConnectionIsTriedAgain) {
  struct Case {
    const char* what;
    LinkExchange outcome;
    bool kept;
    std::uint32_t left;
    LinkNext next;
  };
  using E = LinkExchange;
  using N = LinkNext;
  // Sending again takes all three: a failed exchange, a kept connection and time left. An answer
  // counts even with 0 ms left.
  const std::vector<Case> cases = {
      {"answered", E::kAnswered, true, 500, N::kDone},
      {"answered on a new connection", E::kAnswered, false, 500, N::kDone},
      {"answered with the bound spent", E::kAnswered, true, 0, N::kDone},
      {"kept connection broke: the host may have restarted", E::kFailed, true, 1500, N::kSendAgain},
      {"kept connection broke, the bound spent", E::kFailed, true, 0, N::kGiveUp},
      {"new connection broke", E::kFailed, false, 1500, N::kGiveUp},
      {"kept connection's host did not answer", E::kTimedOut, true, 0, N::kGiveUp},
      {"host did not answer, time left all the same", E::kTimedOut, true, 1500, N::kGiveUp},
      {"new connection's host did not answer", E::kTimedOut, false, 0, N::kGiveUp},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AfterLinkExchange(c.outcome, c.kept, c.left), c.next) << c.what;
  }
}

TEST(LinkRequestBound, AHostThatDidNotAnswerIsLeftAloneForTheHoldOff) {
  struct Case {
    const char* what;
    bool timedOut;
    std::uint64_t timedOutMs;
    std::uint64_t now;
    bool mayTry;
  };
  // The wait ends exactly at kLinkHoldOffMs, one millisecond earlier still refuses. The flag
  // decides first, so a leftover time of 1000 doesn't block a try at 1001. A clock behind the
  // timeout allows the try.
  const std::vector<Case> cases = {
      {"never timed out", false, 0, 0, true},
      {"never timed out, a stale time", false, 1000, 1001, true},
      {"at the timeout", true, 1000, 1000, false},
      {"a request right after", true, 1000, 1001, false},
      {"just before the hold-off ends", true, 1000, 1000 + kLinkHoldOffMs - 1, false},
      {"the hold-off over", true, 1000, 1000 + kLinkHoldOffMs, true},
      {"long after", true, 1000, 1000 + 100 * kLinkHoldOffMs, true},
      {"a clock behind the timeout", true, 1000, 999, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LinkMayTry(c.timedOut, c.timedOutMs, c.now), c.mayTry) << c.what;
  }
}

}  // namespace
