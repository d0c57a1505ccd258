/*
 * Builds the pipe's access text, checking the SID before it goes into an entry.
 */
#include "common/pipe_access.h"

#include "common/access_text.h"
#include "common/sid_text.h"

std::string PipeAccessDescriptor(const char* userSid) {
  if (!IsSidText(userSid)) {
    return {};
  }
  return "D:P" + AllowEntry("", "FA", userSid) + AllowEntry("", "FA", "SY");
}
