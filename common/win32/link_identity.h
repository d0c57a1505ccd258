// Who is at either end of the driver host's pipe: the session its name carries, the access list
// the host makes it with, and the client's check of the process that serves it.
#pragma once

#include <windows.h>

#include <cstdint>

#include "common/sid_text.h"

// Tests run a host and its clients as if in another session: this variable, when it holds a
// session number, replaces the session in the pipe's name (and nothing else: a client still talks
// only to a server of its own real session and user).
inline constexpr const char kTestSessionVariable[] = "BRANNOC_TEST_SESSION";

// The pipe name of the caller's session, worked out once per process.
const char* SessionDriverPipeName();

// The user of the process's token, as SID text. False when it cannot be read.
bool ProcessUserSid(HANDLE process, char (&sid)[kSidTextCapacity]);

// The security attributes the host makes its pipe with (common/pipe_access.h): this process's
// user and the system. `valid()` is false when they could not be built.
class PipeSecurity {
 public:
  PipeSecurity();
  ~PipeSecurity();
  PipeSecurity(const PipeSecurity&) = delete;
  PipeSecurity& operator=(const PipeSecurity&) = delete;

  bool valid() const { return attributes_.lpSecurityDescriptor != nullptr; }
  SECURITY_ATTRIBUTES* get() { return valid() ? &attributes_ : nullptr; }

 private:
  SECURITY_ATTRIBUTES attributes_{sizeof(SECURITY_ATTRIBUTES), nullptr, FALSE};
};

// Whether the process serving the open pipe runs in this process's session under its user.
bool TrustedPipeServer(HANDLE pipe);
