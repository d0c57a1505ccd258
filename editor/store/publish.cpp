#include "editor/store/publish.h"

#include "common/messages.h"
#include "common/names.h"
#include "editor/store/agent_messages.h"

int PublishAssignments(EditorPlatform& platform, const ProfileFile& profile) {
  std::uint8_t block[kButtonMapPublishedBytes];
  BuildButtonMapBlock(profile, block);
  platform.WriteRegistryBinary(RootToWrite(kValueButtonMap), kSettingsKey, kValueButtonMap, block,
                               sizeof block);
  PostToAgent(platform, WM_AGENT_RELOAD, 0);
  return 1;
}
