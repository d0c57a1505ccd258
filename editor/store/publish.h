// Publishing a profile: its fourteen key parts become the registry value "ButtonMap", and the
// agent is told to read it again.
#pragma once

#include <cstdint>

#include "common/button_map.h"
#include "common/profile_file.h"
#include "editor/store/editor_platform.h"

// Record k of the block is the key part (offset 256 on) of assignment k; the texts stay behind.
void BuildButtonMapBlock(const ProfileFile& profile,
                         std::uint8_t (&block)[kButtonMapPublishedBytes]);

// Writes the block (a failed write is not reported) and posts the reload message to the agent's
// window when there is one. Always 1.
int PublishAssignments(EditorPlatform& platform, const ProfileFile& profile);
