// Base IDs of the editor's texts that the core shows; the language picks the table.
#pragma once

inline constexpr int kTextWarningCaption = 3;  // "Zolvan Game Controller Settings Warning"
inline constexpr int kTextCannotOpen = 39;     // "Cann't open"
inline constexpr int kTextErrorCaption = 40;   // "Zolvan Game Controller Settings Error"
inline constexpr int kTextCannotCreate = 41;   // "Cann't create"
inline constexpr int kTextNone = 43;           // "None " (trailing blank)
