// The host's end of one connection's poll channel (common/driver_link_protocol.h): the shared
// block and the two events, made when the client asks and copied into its process; each poll the
// client writes is served as a joystick poll of that connection.
#pragma once

#include <windows.h>

#include <cstdint>

#include "common/driver_link_protocol.h"
#include "common/win32/poll_channel_objects.h"
#include "common/win32/pipe_server.h"

class PollChannelHost {
 public:
  PollChannelHost() = default;
  ~PollChannelHost() { Close(); }
  PollChannelHost(const PollChannelHost&) = delete;
  PollChannelHost& operator=(const PollChannelHost&) = delete;

  // Makes a new channel for the client of `pipe` (one made before is closed) and copies its
  // handles into that client's process, with only the access the client needs; fills `handles`
  // with their values there. False, and no channel, when that process cannot be reached.
  bool Offer(HANDLE pipe, PollChannelHandles* handles);
  // The event the client sets for each poll; null while there is no channel.
  HANDLE ask() const { return objects_.ask; }
  // Serves the poll the client wrote: `handler` answers it as a kJoystickPoll request of
  // `connection`, and the client is woken with its answer.
  void Serve(LinkHandler* handler, std::uint32_t connection);
  // Ends the channel: the client's copies stay valid objects but are no longer served.
  void Close() { objects_.Close(); }

 private:
  PollChannelObjects objects_;
};
