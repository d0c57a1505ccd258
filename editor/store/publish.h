// Publishing a profile: its fourteen key parts become the registry value "ButtonMap", and the
// agent is told to read it again.
#pragma once

#include <cstdint>

#include "common/macro_side_data.h"
#include "common/profile_file.h"
#include "common/profiles/profile_reader.h"
#include "editor/store/editor_platform.h"

// The block is BuildButtonMapBlock's (profile_reader.h).
// Writes the block and, beside it, the hold choices as "HoldButtons" (a REG_DWORD, bit i = button
// i + 1; failed writes are not reported), then posts the reload message to the agent's window
// when there is one. Always 1.
// The timed macros (none when null), and the shift set and the modes (none when null), go as
// "ButtonMacros" beside the block, written for its bytes, before it.
int PublishAssignments(EditorPlatform& platform, const ProfileFile& profile,
                       std::uint32_t holds = 0, const TimedMacroSet* macros = nullptr,
                       const ShiftSideData* shift = nullptr);
