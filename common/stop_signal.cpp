#include "common/stop_signal.h"

#include <cstdio>
#include <cstring>

#include "common/sid_text.h"

namespace {

std::string Allow(std::uint32_t mask, const char* who) {
  char text[48];
  std::snprintf(text, sizeof text, "(A;;0x%x;;;%s)", static_cast<unsigned>(mask), who);
  return text;
}

}  // namespace

std::string StopSignalDescriptor() {
  return "O:BAD:P" + Allow(event_rights::kAllAccess, "SY") + Allow(event_rights::kAllAccess, "BA") +
         Allow(kStopSignalUsersAccess, "AU");
}

bool TrustStopSignalOwner(const char* ownerSid) {
  return ownerSid != nullptr &&
         (std::strcmp(ownerSid, kSystemSid) == 0 || std::strcmp(ownerSid, kAdministratorsSid) == 0);
}
