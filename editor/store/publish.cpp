#include "editor/store/publish.h"

#include <cstring>

#include "common/messages.h"
#include "common/names.h"
#include "editor/store/agent_messages.h"

static_assert(sizeof(PackedRecord) * kAssignments == kButtonMapPublishedBytes);

void BuildButtonMapBlock(const ProfileFile& profile,
                         std::uint8_t (&block)[kButtonMapPublishedBytes]) {
  std::memset(block, 0, sizeof block);
  for (int k = 0; k < kAssignments; ++k) {
    std::memcpy(block + sizeof(PackedRecord) * k, &profile.assignment[k].keys,
                sizeof(PackedRecord));
  }
}

int PublishAssignments(EditorPlatform& platform, const ProfileFile& profile) {
  std::uint8_t block[kButtonMapPublishedBytes];
  BuildButtonMapBlock(profile, block);
  platform.WriteRegistryBinary(RegistryRoot::kLocalMachine, kSettingsKey, kValueButtonMap, block,
                               sizeof block);
  PostToAgent(platform, WM_AGENT_RELOAD, 0);
  return 1;
}
