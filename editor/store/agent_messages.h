// The editor's messages to the agent (reload, macro output on or off).
#pragma once

#include <cstdint>

#include "editor/store/editor_platform.h"

// Posts `message` to the agent's window, looked up by its class for every message: the agent may
// have been restarted since the last one, and a window kept from then would name no window or
// another one. A post that fails (the agent ended between lookup and post) is made once more to
// the window found then. False when no agent took the message.
bool PostToAgent(EditorPlatform& platform, unsigned message, std::intptr_t lParam);
