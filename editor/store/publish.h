// Publishing a profile: its fourteen key parts become the registry value "ButtonMap", and the
// agent is told to read it again.
#pragma once

#include <cstdint>

#include "common/profile_file.h"
#include "common/profiles/profile_reader.h"
#include "editor/store/editor_platform.h"

// The block is BuildButtonMapBlock's (profile_reader.h).
// Writes the block (a failed write is not reported) and posts the reload message to the agent's
// window when there is one. Always 1.
int PublishAssignments(EditorPlatform& platform, const ProfileFile& profile);
