// Starting the editor from the agent's own folder, the installation folder.
#pragma once

#include "agent/agent_platform.h"

inline constexpr int kProgramPathChars = 255;  // a program's full name, without the NUL
inline constexpr int kInstallFolderChars = kProgramPathChars;

// The installation folder: where the agent's own program lies. False (and an empty folder) when
// it cannot be told or is longer than 255 characters. The settings' "Path" is not asked.
bool InstallFolder(AgentPlatform& platform, char (&folder)[kInstallFolderChars + 1]);

// Starts the editor beside the agent. Starts nothing when the folder cannot be told or the
// editor's full name would not fit in 255 characters.
void StartEditor(AgentPlatform& platform);
