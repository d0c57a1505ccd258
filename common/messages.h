// Window message numbers shared between the agent and the editor.
#pragma once

inline constexpr unsigned WM_AGENT_RELOAD = 1124;   // posted by the editor: read ButtonMap again
inline constexpr unsigned WM_AGENT_ENABLE = 1125;   // lParam 0 = macro output off, 1 = on
inline constexpr unsigned WM_AGENT_TRAY = 1127;     // the agent's tray icon callback
inline constexpr unsigned WM_RECORD_UPDATE = 1224;  // editor-internal: a recorded key arrived
inline constexpr unsigned WM_PANEL_MENU = 1225;     // editor-internal: a panel asks for its menu
