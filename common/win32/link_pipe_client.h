// The client side of the driver host's pipe: open it, send one request, read its response; or keep
// one connection open for many requests. Every exchange waits for its answer a bounded time
// (common/link_request_bound.h), so that a host that hangs holds no caller.
#pragma once

#include <windows.h>

#include <cstdint>
#include <utility>

#include "common/link_request_bound.h"
#include "common/win32/poll_channel_client.h"

// Opens the pipe for one request in message mode and for overlapped exchanges (LinkPipeTransact),
// allowing the server to identify the client but not to act as it; keeps trying for up to
// `busyWaitMs` in all while every instance is busy.
// INVALID_HANDLE_VALUE on failure, with GetLastError() telling why (ERROR_FILE_NOT_FOUND: no such
// pipe, or one whose server runs in another session or under another user). For a session's plain
// name, the name its host published in the user's settings (common/driver_pipe_name.h) is tried
// first, the plain one after it; the last one's error is the one told.
HANDLE OpenLinkPipe(const char* name, DWORD busyWaitMs = 500);

// Writes `request` as one message to a pipe OpenLinkPipe opened and reads one message back into
// `response`, waiting at most `waitMs` for it. Returns 0 and sets `*read`, or a system error code:
// ERROR_TIMEOUT when no answer came in time (the exchange is cancelled before this returns),
// ERROR_MORE_DATA when the answer is longer than `responseSize`. `event` (a manual-reset event,
// may be null: one is made for the call) is what the wait waits on.
DWORD LinkPipeTransact(HANDLE pipe, const void* request, DWORD requestSize, void* response,
                       DWORD responseSize, DWORD* read, DWORD waitMs, HANDLE event = nullptr);

// Sends one request on an open pipe and reads its response within `waitMs`. Returns 0 and sets
// `*result` (the server's result code) and `*returned` (bytes copied to `out`, at most outSize),
// or a system error code when the exchange failed (a response that breaks the protocol:
// ERROR_INVALID_DATA; none in time: ERROR_TIMEOUT, after which the pipe is of no more use: a late
// answer would be read as the next request's).
DWORD LinkPipeRequest(HANDLE pipe, std::uint32_t kind, std::uint32_t code, const void* in,
                      DWORD inSize, void* out, DWORD outSize, std::uint32_t* result,
                      DWORD* returned, DWORD waitMs = kLinkRequestBoundMs, HANDLE event = nullptr);

// One connection to the driver host's pipe, kept open across requests: opened at the first
// request and again only after an exchange on it failed (the host ended, or broke it). The host
// serves several connections at once, so keeping one takes no other client's place.
class LinkPipeConnection {
 public:
  explicit LinkPipeConnection(const char* name) : name_(name) {}
  ~LinkPipeConnection();
  LinkPipeConnection(const LinkPipeConnection&) = delete;
  LinkPipeConnection& operator=(const LinkPipeConnection&) = delete;

  // Whether the host is there: a connection is kept, or a new one opens. A kept connection is
  // taken as whole without asking the host (that is a round trip to it): a break shows at the next
  // exchange. Once after the kept connection broke, false all the same: the host went away
  // meanwhile, and one that came back has lost what it was given. False without trying for
  // kLinkHoldOffMs after the host did not answer.
  bool Present();
  // Whether the kept connection broke since this or Present was last asked; once.
  bool TakeLoss() { return std::exchange(lost_, false); }
  // LinkPipeRequest on the kept connection, opening one first when there is none; ends within
  // kLinkRequestBoundMs. When the exchange fails on a connection that had served before, it is
  // closed and the request is sent once more on a new one, within what is left of that time. A
  // host that did not answer in time is not asked again: the connection is dropped as a broken one
  // is (ERROR_TIMEOUT), and for kLinkHoldOffMs after that every request ends so at once. Without
  // a connection, the open's error (ERROR_FILE_NOT_FOUND: no pipe).
  DWORD Request(std::uint32_t kind, std::uint32_t code, const void* in, DWORD inSize, void* out,
                DWORD outSize, std::uint32_t* result, DWORD* returned);
  // A joystick poll (52-byte JOYINFOEX in and out), as Request of kJoystickPoll would answer it.
  // The first poll on an open connection asks the host for a poll channel, and the polls go
  // through it while the host answers there: no pipe exchange, which costs several round trips
  // to the system. A channel whose host does not answer is dropped and the poll sent through the
  // pipe, within what is left of kLinkRequestBoundMs; only the next connection asks for one again.
  DWORD Poll(std::uint32_t id, const void* in, void* out, std::uint32_t* result, DWORD* returned);
  bool open() const { return pipe_ != INVALID_HANDLE_VALUE; }
  bool pollsByChannel() const { return channel_.open(); }
  void Close();

 private:
  DWORD Open(DWORD busyWaitMs);
  void Lose();
  DWORD AskForChannel(ULONGLONG startMs);
  // Request, within the bound counted from `startMs` (GetTickCount64).
  DWORD RequestFrom(ULONGLONG startMs, std::uint32_t kind, std::uint32_t code, const void* in,
                    DWORD inSize, void* out, DWORD outSize, std::uint32_t* result, DWORD* returned);

  const char* name_;
  HANDLE pipe_ = INVALID_HANDLE_VALUE;
  HANDLE event_ = nullptr;  // the exchanges' wait, kept across connections
  bool lost_ = false;       // a kept connection broke since TakeLoss last answered
  bool timedOut_ = false;   // the host did not answer, at timedOutMs_ (GetTickCount64)
  ULONGLONG timedOutMs_ = 0;
  PollChannel channel_;
  bool channelAsked_ = false;  // on this connection
};
