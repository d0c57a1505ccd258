// Run by each program at its start, before it reads or writes a setting: a settings key that an
// earlier version made volatile is made an ordinary key again with all it holds
// (common/settings_repair.h), in the user's HKEY_CURRENT_USER.
#pragma once

#include "common/settings_repair.h"

// One program at a time per session does it; a program that finds another at it waits for it a
// little, and goes on without when it takes longer (the next start finishes what is left).
RepairResult RepairSettingsKeyAtStart();
