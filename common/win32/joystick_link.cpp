#include "common/win32/joystick_link.h"

#include "common/driver_link_protocol.h"
#include "common/win32/link_pipe_client.h"

// The structure crosses the pipe as raw bytes, so its size has to match the protocol's.
static_assert(sizeof(JOYINFOEX) == kJoyInfoExBytes);

namespace {

// The host's answer to a poll exchanged with `exchange(answer, &result, &returned)`, which returns
// the exchange's status.
template <typename Exchange>
UINT HostPoll(JOYINFOEX* info, Exchange exchange) {
  // The answer lands in a copy, so a failed or short exchange leaves the caller's record as it
  // was.
  JOYINFOEX answer = *info;
  std::uint32_t result = JOYERR_UNPLUGGED;
  DWORD returned = 0;
  if (exchange(&answer, &result, &returned) != 0) {
    return JOYERR_UNPLUGGED;
  }
  // Only a whole record replaces the caller's.
  if (returned == sizeof answer) {
    *info = answer;
  }
  return result;
}

constexpr std::uint32_t kPollKind = static_cast<std::uint32_t>(LinkKind::kJoystickPoll);

}  // namespace

UINT PollJoystick(UINT id, JOYINFOEX* info, const char* pipeName) {
  HANDLE pipe = OpenLinkPipe(pipeName);
  if (pipe == INVALID_HANDLE_VALUE) {
    // Any other error means that a pipe is there but could not be used.
    return GetLastError() == ERROR_FILE_NOT_FOUND ? joyGetPosEx(id, info) : JOYERR_UNPLUGGED;
  }
  const UINT result = HostPoll(info, [&](JOYINFOEX* answer, std::uint32_t* code, DWORD* returned) {
    return LinkPipeRequest(pipe, kPollKind, id, info, sizeof *info, answer, sizeof *answer, code,
                           returned);
  });
  CloseHandle(pipe);
  return result;
}

UINT PollJoystick(UINT id, JOYINFOEX* info, LinkPipeConnection& connection) {
  bool noPipe = false;
  const UINT result = HostPoll(info, [&](JOYINFOEX* answer, std::uint32_t* code, DWORD* returned) {
    const DWORD status = connection.Poll(id, info, answer, code, returned);
    noPipe = status == ERROR_FILE_NOT_FOUND;
    return status;
  });
  return noPipe ? joyGetPosEx(id, info) : result;
}
