// Base IDs of the texts the file commands show; the language picks the table.
#pragma once

inline constexpr int kTextSaveQuestion = 17;     // "The current configuration is different ..."
inline constexpr int kTextSettingsCaption = 28;  // "Zolvan Game Controller Settings"
inline constexpr int kTextFileNotInGame = 42;    // "The file cann't match the game !"
inline constexpr int kTextListFull = 53;         // no room for another game or player
