#include "editor/store/save_sequence.h"

#include "common/profiles/game_table.h"
#include "editor/store/publish.h"

void SaveAndPublish(ProfileStore& store, const ButtonPanels& panels, EditorPlatform& platform) {
  StorePanels(panels, store);
  // The agent plays this player's profile when the game's program comes to the front.
  if (store.CurrentPlayer()[0] != '\0') {
    SetGamePlayer(store.Table(), store.CurrentGame(), store.CurrentPlayer());
  }
  store.SaveGameIndex();
  store.SaveCurrentSelection();
  store.SaveProfile();
  const ShiftSideData shift = store.CurrentShift();
  PublishAssignments(platform, store.CurrentProfile(), store.CurrentHolds(), &store.CurrentMacros(),
                     &shift);
}
