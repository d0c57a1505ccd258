// Which running processes the helper's stop waits for, and in what order: the programs of this
// installation, in every session, found by the file their process runs.
#pragma once

#include <cstdint>
#include <string>

struct StopStep {
  const char* exeName;      // the program's file, as common/names.h names it
  const char* windowClass;  // its window on the helper's own desktop (programs without the signal)
  std::uint32_t waitMs;     // how long the helper waits for all its processes to end
};

// The editor first: closing it may ask its save question, and saving reaches the agent and the
// host. The agent next, which switches macro output off in the host. The host last.
inline constexpr int kStopSteps = 3;
extern const StopStep kStopOrder[kStopSteps];

// Whether a process, seen as the file name the process list gives (`exeName`) and its program's
// whole path (`imagePath`, UTF-8; empty when it could not be read), runs `program` (a file name
// of kStopOrder) from `installDir` (UTF-8, with or without a closing backslash). A path that
// could not be read counts when the file name is the program's: the helper then waits rather than
// replace a file that may be in use. Names compare without regard to ASCII letter case.
bool RunsProgram(const std::string& exeName, const std::string& imagePath,
                 const std::string& installDir, const char* program);
// Whether the process list's file name is `program`'s: only such a process's path is worth reading.
bool NamesProgram(const std::string& exeName, const char* program);
