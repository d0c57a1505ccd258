#include "common/pipe_access.h"

#include "common/sid_text.h"

std::string PipeAccessDescriptor(const char* userSid) {
  if (!IsSidText(userSid)) {
    return {};
  }
  return std::string("D:P(A;;FA;;;") + userSid + ")(A;;FA;;;SY)";
}
