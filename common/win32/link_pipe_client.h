// The client side of the driver host's pipe: open it, send one request, read its response; or keep
// one connection open for many requests.
#pragma once

#include <windows.h>

#include <cstdint>
#include <utility>

#include "common/win32/poll_channel_client.h"

// Opens the pipe for one request in message mode, allowing the server to identify the client but
// not to act as it; keeps trying for up to `busyWaitMs` while every instance is busy.
// INVALID_HANDLE_VALUE on failure, with GetLastError() telling why (ERROR_FILE_NOT_FOUND: no such
// pipe, or one whose server runs in another session or under another user). For a session's plain
// name, the name its host published in the user's settings (common/driver_pipe_name.h) is tried
// first, the plain one after it; the last one's error is the one told.
HANDLE OpenLinkPipe(const char* name, DWORD busyWaitMs = 500);

// Sends one request on an open pipe and reads its response. Returns 0 and sets `*result` (the
// server's result code) and `*returned` (bytes copied to `out`, at most outSize), or a system
// error code when the exchange failed (a response that breaks the protocol: ERROR_INVALID_DATA).
DWORD LinkPipeRequest(HANDLE pipe, std::uint32_t kind, std::uint32_t code, const void* in,
                      DWORD inSize, void* out, DWORD outSize, std::uint32_t* result,
                      DWORD* returned);

// One connection to the driver host's pipe, kept open across requests: opened at the first
// request and again only after an exchange on it failed (the host ended, or broke it). The host
// serves several connections at once, so keeping one takes no other client's place.
class LinkPipeConnection {
 public:
  explicit LinkPipeConnection(const char* name) : name_(name) {}
  ~LinkPipeConnection() { Close(); }
  LinkPipeConnection(const LinkPipeConnection&) = delete;
  LinkPipeConnection& operator=(const LinkPipeConnection&) = delete;

  // Whether the host is there: a connection is kept, or a new one opens. A kept connection is
  // taken as whole without asking the host (that is a round trip to it): a break shows at the next
  // exchange. Once after the kept connection broke, false all the same: the host went away
  // meanwhile, and one that came back has lost what it was given.
  bool Present();
  // Whether the kept connection broke since this or Present was last asked; once.
  bool TakeLoss() { return std::exchange(lost_, false); }
  // LinkPipeRequest on the kept connection, opening one first when there is none. When the
  // exchange fails on a connection that had served before, it is closed and the request is sent
  // once more on a new one. Without a connection, the open's error (ERROR_FILE_NOT_FOUND: no
  // pipe).
  DWORD Request(std::uint32_t kind, std::uint32_t code, const void* in, DWORD inSize, void* out,
                DWORD outSize, std::uint32_t* result, DWORD* returned);
  // A joystick poll (52-byte JOYINFOEX in and out), as Request of kJoystickPoll would answer it.
  // The first poll on an open connection asks the host for a poll channel, and the polls go
  // through it while the host answers there: no pipe exchange, which costs several round trips
  // to the system. A channel whose host does not answer is dropped and the poll sent through the
  // pipe; only the next connection asks for one again.
  DWORD Poll(std::uint32_t id, const void* in, void* out, std::uint32_t* result, DWORD* returned);
  bool open() const { return pipe_ != INVALID_HANDLE_VALUE; }
  bool pollsByChannel() const { return channel_.open(); }
  void Close();

 private:
  DWORD Open();
  void Lose();
  void AskForChannel();

  const char* name_;
  HANDLE pipe_ = INVALID_HANDLE_VALUE;
  bool lost_ = false;  // a kept connection broke since TakeLoss last answered
  PollChannel channel_;
  bool channelAsked_ = false;  // on this connection
};
