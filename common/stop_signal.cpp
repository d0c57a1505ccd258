/*
 * Writes the stop event's access text and judges an event's owner.
 */
#include "common/stop_signal.h"

#include <cstring>

#include "common/access_text.h"
#include "common/sid_text.h"

std::string StopSignalDescriptor() {
  const std::string all = SddlMask(event_rights::kAllAccess);
  // Reads as "O:BA", the owner, then "D:P", an access list that takes no inherited entries.
  return "O:BAD:P" + AllowEntry("", all, "SY") + AllowEntry("", all, "BA") +
         AllowEntry("", SddlMask(kStopSignalUsersAccess), "AU");
}

bool TrustStopSignalOwner(const char* ownerSid) {
  return ownerSid != nullptr &&
         (std::strcmp(ownerSid, kSystemSid) == 0 || std::strcmp(ownerSid, kAdministratorsSid) == 0);
}
