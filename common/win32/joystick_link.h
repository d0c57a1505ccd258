// The joystick poll: answered by the driver host when its pipe exists, else by joyGetPosEx.
#pragma once

#include <windows.h>
#include <mmsystem.h>

#include "common/win32/link_identity.h"

// Same contract as joyGetPosEx: fills `info` (whose dwSize and dwFlags the caller set) and returns
// JOYERR_NOERROR, JOYERR_PARMS or JOYERR_UNPLUGGED. A host that cannot be asked although its pipe
// exists answers JOYERR_UNPLUGGED. A pipe whose server is not this user's host in this session
// counts as none.
UINT PollJoystick(UINT id, JOYINFOEX* info, const char* pipeName = SessionDriverPipeName());

class LinkPipeConnection;
// The same over a kept connection to the host (joyGetPosEx when the pipe does not exist).
UINT PollJoystick(UINT id, JOYINFOEX* info, LinkPipeConnection& connection);
