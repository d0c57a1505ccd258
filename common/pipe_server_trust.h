// Whether a client may talk to the process that serves the driver host's pipe it opened. Pipe
// names are one namespace for the whole machine: any process may have made the pipe first, and it
// would get every macro table and answer the joystick polls. Only a server running in the
// client's own session under the client's own user is the client's host.
#pragma once

#include <cstdint>

#include "common/sid_text.h"

struct ProcessIdentity {
  std::uint32_t session = 0;
  char userSid[kSidTextCapacity] = {};  // the process's user, as SID text
};

// How the client learns both sides; the Win32 front asks the system about the open pipe.
class PipeIdentitySource {
 public:
  virtual ~PipeIdentitySource() = default;
  // The identity of the process serving the open pipe; false when it cannot be read.
  virtual bool ServerIdentity(ProcessIdentity* server) = 0;
  // The calling process's own identity; false when it cannot be read.
  virtual bool OwnIdentity(ProcessIdentity* own) = 0;
};

// True only when both identities are read, the user SIDs are valid and the same, and so are the
// sessions.
bool TrustPipeServer(PipeIdentitySource& source);
