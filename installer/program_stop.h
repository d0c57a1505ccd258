// Which running processes the helper's stop waits for, and in what order: the programs of this
// installation, in every session, found by the file their process runs; and how it ends those
// that do not end when asked.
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
// of kStopOrder) from `installDir` (UTF-8, with or without a closing backslash). Both paths come
// in their final form, as the system names an open file (8.3 names and junctions resolved), and
// compare as the file system compares them (installer/path_case.h). A path that could not be
// read counts when the file name is the program's: the helper then waits rather than replace a
// file that may be in use.
bool RunsProgram(const std::string& exeName, const std::string& imagePath,
                 const std::string& installDir, const char* program);
// Whether the process list's file name is `program`'s: only such a process's path is worth reading.
bool NamesProgram(const std::string& exeName, const char* program);

// How far the helper has gone with one step's programs. Each stage waits for them to end; when
// they are all gone the step is done, else the next stage follows.
//  kClose      the stop signal (every session) and WM_CLOSE (the helper's own desktop): each
//              program ends as closing its window ends it. Waits the step's time.
//  kAsk        the Restart Manager asks the programs of every session to end (the end of a
//              session's messages: the host releases a held chord). Without the signal this is
//              where the step starts, and it then waits the step's time.
//  kForce      the Restart Manager ends them, whether they answer or not.
//  kTerminate  the helper ends each process itself: the last resort.
//  kGiveUp     one still runs: the helper says so.
enum class StopStage { kClose, kAsk, kForce, kTerminate, kGiveUp };

// Without the signal (a user made the name first) no program of another session hears the
// close: the step starts with the Restart Manager's request.
StopStage FirstStopStage(bool signalSet);
StopStage NextStopStage(StopStage stage);
// How long `stage` waits for `step`'s programs to end.
std::uint32_t StopStageWaitMs(StopStage stage, const StopStep& step, bool signalSet);
inline constexpr std::uint32_t kAskWaitMs = 5000;

// Once a step's programs are gone, whether the helper sends the releases that an ended process's
// held-input record still holds (common/held_input.h; the record's own check leaves a host that
// still runs alone, and a host that ended as asked left nothing in it). A driver host's only, and
// only of the helper's own session: releases go into the input of the session that sends them;
// another session's next host sends its own at its start.
bool ReplaysHeldInput(const char* program, std::uint32_t processSession, std::uint32_t ownSession);
inline constexpr std::uint32_t kForceWaitMs = 3000;
