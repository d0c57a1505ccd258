// Starting the editor from the installation directory named by the `Path` setting.
#pragma once

#include "agent/agent_platform.h"

inline constexpr int kCommandLineChars = 255;  // without the terminating NUL
inline constexpr int kPathValueBytes = 255;

// Command line for the editor in directory `path`: the program's full name in quotes, so that a
// directory with blanks cannot make the system start another program on the way. Returns false
// (and leaves an empty line) when the path is empty or the line would not fit in 255 characters.
bool MakeEditorCommandLine(const char* path, char (&commandLine)[kCommandLineChars + 1]);

// Reads `Path` (a string of at most 255 bytes). False when it is missing, not a string, longer,
// or empty.
bool ReadInstallPath(AgentPlatform& platform, char (&path)[kPathValueBytes + 1]);

// Reads `Path` and starts the editor from there. Starts nothing
// when the value is missing, not a string, longer, or empty, or when the line would not fit.
void StartEditor(AgentPlatform& platform);
