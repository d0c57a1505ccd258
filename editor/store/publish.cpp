#include "editor/store/publish.h"

#include <vector>

#include "common/messages.h"
#include "common/names.h"
#include "common/profiles/hold_file.h"
#include "editor/store/agent_messages.h"

int PublishAssignments(EditorPlatform& platform, const ProfileFile& profile, std::uint32_t holds,
                       const TimedMacroSet* macros, const ShiftSideData* shift) {
  std::uint8_t block[kButtonMapPublishedBytes];
  BuildButtonMapBlock(profile, block);
  // The choices first: an agent that reads the map between the two writes finds the old map with
  // the new choices at worst, and the reload that follows brings both.
  platform.WriteRegistryDword(RootToWrite(kValueHoldButtons), kSettingsKey, kValueHoldButtons,
                              holds & kHoldPanelMask);
  // Written for the block's bytes: a map an earlier version publishes over it leaves them unread.
  const TimedMacroSet none{};
  const ShiftSideData noShift{};
  std::vector<std::uint8_t> side(kSideDataWrittenMax);
  side.resize(BuildSideData(macros != nullptr ? *macros : none, shift != nullptr ? *shift : noShift,
                            block, sizeof block, side.data()));
  platform.WriteRegistryBinary(RootToWrite(kValueButtonMacros), kSettingsKey, kValueButtonMacros,
                               side.data(), side.size());
  platform.WriteRegistryBinary(RootToWrite(kValueButtonMap), kSettingsKey, kValueButtonMap, block,
                               sizeof block);
  PostToAgent(platform, WM_AGENT_RELOAD, 0);
  return 1;
}
