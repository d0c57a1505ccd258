// Starts one of our programs so that it never runs with more than the signed-in user's ordinary
// rights: directly from an unelevated process, through the user's desktop shell from an elevated
// one, and not at all where no user's desktop is (common/launch_route.h decides).
#pragma once

#include <string>

enum class StartOutcome {
  kStarted,         // started directly
  kStartedByShell,  // handed to the desktop shell, which started it
  kNotStarted,      // the route says start nothing here
  kFailed,          // the route was tried and failed
};

// Starts `program` (a full file name) in its own folder, with `arguments` after its quoted name.
StartOutcome StartUserProgram(const std::wstring& program, const std::wstring& arguments = {});

// Has the shell open `document` (a full file name) with the program the user chose for its kind,
// by the same route as StartUserProgram.
StartOutcome OpenUserDocument(const std::wstring& document);

// Has the desktop's shell start `program` with `arguments`, in the program's folder, whatever this
// process is: it runs under the shell's account with its ordinary rights. False when no shell
// answers or it could not start it.
bool StartThroughDesktopShell(const std::wstring& program, const std::wstring& arguments);
