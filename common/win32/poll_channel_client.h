// The client's end of a poll channel (common/driver_link_protocol.h) that the host made for its
// connection: a poll is written into the shared block, and one call sets the host's event and
// waits for its answer.
#pragma once

#include <windows.h>

#include <cstdint>

#include "common/driver_link_protocol.h"
#include "common/win32/poll_channel_objects.h"

class PollChannel {
 public:
  // How long a poll waits for the host's answer. The host answers at once; one that has not by
  // then ended or hangs, and the caller asks through the pipe instead.
  static constexpr DWORD kAnswerWaitMs = 250;

  PollChannel() = default;
  ~PollChannel() { Close(); }
  PollChannel(const PollChannel&) = delete;
  PollChannel& operator=(const PollChannel&) = delete;

  // Takes the handles the host copied into this process (one channel taken before is closed).
  // False, and every one of them closed, when they do not make a channel.
  bool Attach(const PollChannelHandles& handles);
  bool open() const { return objects_.block != nullptr; }
  // One joystick poll: `in` (52 bytes) is sent, and the host's answer fills `*result`, `out` (52
  // bytes) and `*returned` (the bytes of it written). False, and the channel closed, when no
  // answer came within kAnswerWaitMs.
  bool Poll(std::uint32_t id, const void* in, void* out, std::uint32_t* result, DWORD* returned);
  void Close() { objects_.Close(); }

 private:
  PollChannelObjects objects_;
  std::uint32_t asked_ = 0;
};
