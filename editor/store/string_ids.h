// Base IDs of the editor's texts that the core shows; the language picks the table.
#pragma once

inline constexpr int kTextWarningCaption = 3;  // "Zolvan Game Controller Settings Warning"
inline constexpr int kTextCannotOpen = 39;     // "Cann't open"
inline constexpr int kTextErrorCaption = 40;   // "Zolvan Game Controller Settings Error"
inline constexpr int kTextCannotCreate = 41;   // "Cann't create"
inline constexpr int kTextNone = 43;           // "None " (trailing blank)
// The note on index entries not shown, then why each is not.
inline constexpr int kTextKeptEntries = 54;
inline constexpr int kTextKeptEmptyName = 55;
inline constexpr int kTextKeptReservedName = 56;
inline constexpr int kTextKeptNotAFileName = 57;
inline constexpr int kTextKeptSamePlayer = 58;
inline constexpr int kTextKeptTooManyPlayers = 59;
inline constexpr int kTextKeptSameGame = 60;
inline constexpr int kTextKeptTooManyGames = 61;
// A game's program: the hover help of its tree item ("%s" stands for the program), the program
// dialog's title and its list of file types.
inline constexpr int kTextGameProgramHint = 62;
inline constexpr int kTextProgramDialogTitle = 63;
inline constexpr int kTextProgramFilter = 64;
// A game's key timing in the hover help of its tree item, for each choice but Standard.
inline constexpr int kTextKeyTiming60Hint = 65;
inline constexpr int kTextKeyTiming30Hint = 66;
// The editor started under another account than the desktop's that could not start again as the
// desktop's: what happened, then what to do.
inline constexpr int kTextOtherAccount = 70;
inline constexpr int kTextOtherAccountAdvice = 71;
