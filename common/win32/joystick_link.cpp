#include "common/win32/joystick_link.h"

#include "common/driver_link_protocol.h"
#include "common/win32/link_pipe_client.h"

static_assert(sizeof(JOYINFOEX) == kJoyInfoExBytes);

UINT PollJoystick(UINT id, JOYINFOEX* info, const char* pipeName) {
  HANDLE pipe = OpenLinkPipe(pipeName);
  if (pipe == INVALID_HANDLE_VALUE) {
    if (GetLastError() == ERROR_FILE_NOT_FOUND) {
      return joyGetPosEx(id, info);
    }
    return JOYERR_UNPLUGGED;
  }
  JOYINFOEX answer = *info;
  std::uint32_t result = JOYERR_UNPLUGGED;
  DWORD returned = 0;
  const DWORD status =
      LinkPipeRequest(pipe, static_cast<std::uint32_t>(LinkKind::kJoystickPoll), id, info,
                      sizeof *info, &answer, sizeof answer, &result, &returned);
  CloseHandle(pipe);
  if (status != 0) {
    return JOYERR_UNPLUGGED;
  }
  // Only a whole record replaces the caller's.
  if (returned == sizeof answer) {
    *info = answer;
  }
  return result;
}
