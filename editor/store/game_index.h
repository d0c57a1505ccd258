// The game index "ProfileIndex.dat" as the editor keeps it: read at start (a missing index is
// reported), rewritten whole on save. It lives in the user's own folder.
#pragma once

#include <string>

#include "common/profiles/game_index_reader.h"
#include "common/profiles/game_table.h"
#include "editor/store/editor_platform.h"

// Fills the table from the index (see ReadGameIndex). A missing index is reported (error box) and
// gives false; it is never created here.
bool LoadGameIndex(EditorPlatform& platform, const std::string& userPath, GameTable& table,
                   KeptIndexEntries* kept = nullptr);

// Rewrites the whole index from the table: keys RootTitle, 0 .. n-1, Number in "Games", then one
// section per game with its players 0 .. m-1, Number, and its Program and Player when it has them.
// Kept entries follow the shown ones of their list (those of a game no longer in the table go with
// it). The new index is built in a temporary file and replaces the old one only when complete; on
// failure the old index stays, the error is reported and the result is false.
bool SaveGameIndex(EditorPlatform& platform, const std::string& userPath, const GameTable& table,
                   const KeptIndexEntries* kept = nullptr);

// The base ID of the text that says why an entry is not shown.
int KeptReasonText(KeptReason why);
// The start-up note on kept entries, or empty when there are none.
std::string KeptEntriesMessage(EditorPlatform& platform, const KeptIndexEntries& kept);
