#include "common/pipe_server_trust.h"

#include <cstring>

bool TrustPipeServer(PipeIdentitySource& source) {
  ProcessIdentity server;
  ProcessIdentity own;
  if (!source.OwnIdentity(&own) || !source.ServerIdentity(&server)) {
    return false;
  }
  // The texts must end inside their buffers before they are read as strings.
  if (server.userSid[kSidTextCapacity - 1] != '\0' || own.userSid[kSidTextCapacity - 1] != '\0' ||
      !IsSidText(server.userSid) || !IsSidText(own.userSid)) {
    return false;
  }
  return server.session == own.session && std::strcmp(server.userSid, own.userSid) == 0;
}
