// How long a request through the driver link may take, and what a client does when an exchange
// on its connection fails. A host that accepts a request and never answers must not hold the
// agent's or the editor's window thread: every request ends within kLinkRequestBoundMs, and a
// connection whose host did not answer in that time is dropped and counts as no driver.
#pragma once

#include <cstdint>

// From the pipe's open to the answer, a send on a new connection included. A live host answers at
// once (the slowest request seen under tools/soak.sh, 8 clients on 4 instances under Wine on a
// loaded machine: 0.42 s, open to answer); Windows calls a window that has not taken its messages
// for 5 s hung, so a window thread that makes a request never looks hung. The host's own check of
// a server holding its name allows a second for the answer alone.
inline constexpr std::uint32_t kLinkRequestBoundMs = 2000;

// Milliseconds left of the bound at `nowMs` for a request begun at `startMs`; 0 once spent.
inline std::uint32_t LinkTimeLeft(std::uint64_t startMs, std::uint64_t nowMs) {
  const std::uint64_t spent = nowMs > startMs ? nowMs - startMs : 0;
  return spent >= kLinkRequestBoundMs ? 0 : static_cast<std::uint32_t>(kLinkRequestBoundMs - spent);
}

enum class LinkExchange {
  kAnswered,  // a well-formed answer came
  kFailed,    // the pipe broke, or the answer broke the protocol
  kTimedOut,  // no answer within the time left
};

enum class LinkNext {
  kDone,       // the answer is the request's
  kSendAgain,  // on a new connection, within what is left of the bound
  kGiveUp,     // the connection is dropped: no driver
};

// After one exchange of a request. `kept`: the connection had served an earlier request, so a
// failure may be a host that ended or restarted since, which a new connection reaches. A host that
// did not answer is not asked again: it would hold the caller for the bound once more.
inline LinkNext AfterLinkExchange(LinkExchange outcome, bool kept, std::uint32_t leftMs) {
  switch (outcome) {
    case LinkExchange::kAnswered:
      return LinkNext::kDone;
    case LinkExchange::kFailed:
      return kept && leftMs > 0 ? LinkNext::kSendAgain : LinkNext::kGiveUp;
    case LinkExchange::kTimedOut:
      break;
  }
  return LinkNext::kGiveUp;
}
