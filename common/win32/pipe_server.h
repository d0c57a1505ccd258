// A server for the driver link's pipe: message mode, local clients only, open to this process's
// user and the system only (common/pipe_access.h), requests checked with CheckLinkRequest and
// handed to a LinkHandler on one thread that serves every instance. A connection may ask for a
// poll channel (kOpenPollChannel); its polls come to the handler as kJoystickPoll requests.
#pragma once

#include <windows.h>

#include <cstdint>
#include <thread>

#include "common/driver_link_request.h"
#include "common/win32/link_identity.h"

class LinkHandler {
 public:
  virtual ~LinkHandler() = default;
  // Serves one checked request that arrived on `connection` (numbered from 1 per server, one per
  // client open). Writes at most request.outSize bytes to `out`, sets `*returned`, and returns the
  // result code. Runs on the server's thread.
  virtual std::uint32_t Serve(const LinkRequest& request, std::uint32_t connection,
                              std::uint8_t* out, std::uint32_t* returned) = 0;
};

// Clients served at the same time by default: every program that opens the link (the agent, the
// editor, a test) is served at once with one to spare; a client beyond that waits for an instance.
inline constexpr int kDefaultPipeInstances = 4;
// The most a server makes: one thread waits on every instance's event, its poll channel's and the
// stop event, and the link's few programs never need more.
inline constexpr int kMaxPipeInstances = 16;

struct PipeServerOptions {
  const char* name = SessionDriverPipeName();
  int instances = kDefaultPipeInstances;  // 1 to kMaxPipeInstances
  bool control = false;                   // serve the control kinds (0x100 and up)
};

class PipeServer {
 public:
  PipeServer() = default;
  ~PipeServer() { Stop(); }
  PipeServer(const PipeServer&) = delete;
  PipeServer& operator=(const PipeServer&) = delete;

  // Makes the pipe's instances and starts serving. Fails (false, with GetLastError()) when the pipe
  // cannot be made, e.g. another server has it or its access list cannot be built, or when
  // already started.
  bool Start(LinkHandler* handler, const PipeServerOptions& options = {});
  // Ends serving: pending exchanges are cut, the instances closed. Safe to call twice.
  void Stop();
  bool running() const { return thread_.joinable(); }

 private:
  void Serve();

  LinkHandler* handler_ = nullptr;
  PipeServerOptions options_;
  HANDLE stop_ = nullptr;
  HANDLE pipes_[kMaxPipeInstances] = {};
  std::thread thread_;
};
