// What Save (and leaving with Yes) does with the store, in order: panels into the current profile,
// the index (where the game now remembers the current player), the remembered selection, the
// player's file, then publishing. A failed step is
// reported by that step and the following steps still run.
#pragma once

#include "editor/store/button_panels.h"
#include "editor/store/profile_store.h"

void SaveAndPublish(ProfileStore& store, const ButtonPanels& panels, EditorPlatform& platform);
