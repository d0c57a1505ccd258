#include "editor/store/save_sequence.h"

#include "editor/store/publish.h"

void SaveAndPublish(ProfileStore& store, const ButtonPanels& panels, EditorPlatform& platform) {
  StorePanelsInProfile(panels, store.CurrentProfile());
  store.SaveGameIndex();
  store.SaveCurrentSelection();
  store.SaveProfile();
  PublishAssignments(platform, store.CurrentProfile());
}
