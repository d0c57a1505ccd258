// How long a request through the driver link may take, and what a client does when an exchange
// on its connection fails. A host that accepts a request and never answers must not hold the
// agent's or the editor's window thread: every request ends within kLinkRequestBoundMs, and a
// connection whose host did not answer in that time is dropped and counts as no driver.
#pragma once

#include <cstdint>

// From the pipe's open to the answer, a send on a new connection included. A live host answers
// within milliseconds; the slowest request seen was 1.47 s, in a 30-minute tools/soak.sh (8
// clients flooding the host's one serving thread, each waiting behind the others, under Wine on a
// machine loaded far past its cores), 0.34 s in a 2-minute one. Windows calls a window that has
// not taken its messages for 5 s hung: a window thread held for the bound once (see
// kLinkHoldOffMs) never looks hung.
inline constexpr std::uint32_t kLinkRequestBoundMs = 2000;

// How long a kept connection whose host did not answer counts as no driver without trying it
// again: a caller that makes several requests in a row (the agent sends the tick period and the
// held buttons before each table) would otherwise wait the bound at each, and a window thread held
// for more than 5 s in all is hung. A host that ended or restarted meanwhile is found at the first
// request after it.
inline constexpr std::uint32_t kLinkHoldOffMs = 5000;

// Whether a connection may try its host at `nowMs`, its host having last not answered at
// `timedOutMs` (`timedOut` false: it never failed to).
inline bool LinkMayTry(bool timedOut, std::uint64_t timedOutMs, std::uint64_t nowMs) {
  return !timedOut || nowMs < timedOutMs || nowMs - timedOutMs >= kLinkHoldOffMs;
}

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
