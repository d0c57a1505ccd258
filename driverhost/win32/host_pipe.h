// The host's claim on its pipe: the session's plain name, or, when another server holds that one,
// a name of its own published for the user's clients (common/driver_pipe_name.h). A server that
// holds the plain name counts as this user's host only when it passes the client's check and
// answers the link's protocol.
#pragma once

#include <cstdint>
#include <string>

#include "common/win32/pipe_server.h"

enum class HostPipeStart { kServing, kAlreadyRuns, kFailed };

class HostPipe {
 public:
  HostPipe() = default;
  ~HostPipe() { Withdraw(); }
  HostPipe(const HostPipe&) = delete;
  HostPipe& operator=(const HostPipe&) = delete;

  // Starts `server` under the name `options.name` (a session's plain name) or one of its own.
  HostPipeStart Start(PipeServer* server, LinkHandler* handler, PipeServerOptions options);
  // Takes back a published name (at exit, after the server stopped).
  void Withdraw();
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  std::uint32_t session_ = 0;
  bool published_ = false;
};
