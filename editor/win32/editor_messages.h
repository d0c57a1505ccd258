// Window messages the editor posts to itself; no other program sees them.
#pragma once

inline constexpr unsigned WM_RECORD_UPDATE = 1224;  // the hook took a key: wParam = the recording
inline constexpr unsigned WM_PANEL_MENU = 1225;     // a panel asks for its menu: wParam = the point
inline constexpr unsigned WM_RECORD_CLOSED = 1226;  // Pause closed it: wParam = the recording
inline constexpr unsigned WM_OFFER_KEPT_EDITS = 1227;  // once at start: the recovery file's offer
