// Window message numbers shared between the agent and the editor (the editor's own messages are
// in editor/win32/editor_messages.h).
#pragma once

inline constexpr unsigned WM_AGENT_RELOAD = 1124;  // posted by the editor: read ButtonMap again
inline constexpr unsigned WM_AGENT_ENABLE = 1125;  // lParam 0 = macro output off, 1 = on
inline constexpr unsigned WM_AGENT_TRAY = 1127;    // the agent's tray icon callback
