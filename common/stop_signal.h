// The stop signal: a named event in the global namespace (kStopSignalName) that the installer's
// helper sets to stop the host, the agent and the editor of every signed-in user before their
// files are replaced or removed. Every program watches it and, once it is set, ends as closing
// its window ends it.
//
// Any user may make a global event, so one could make this name first to stop other users'
// programs at will. A program therefore obeys the event only when its owner is the system or the
// administrators group, which only the helper (run as an administrator or as the system) makes it
// with; and only those two may set it.
#pragma once

#include <cstdint>
#include <string>

// Event rights as the system numbers them.
namespace event_rights {
inline constexpr std::uint32_t kModifyState = 0x0002;  // set and reset
inline constexpr std::uint32_t kReadControl = 0x00020000;
inline constexpr std::uint32_t kSynchronize = 0x00100000;
inline constexpr std::uint32_t kAllAccess = 0x001F0003;
}  // namespace event_rights

// What signed-in users may do: wait on the event and read who owns it.
inline constexpr std::uint32_t kStopSignalUsersAccess =
    event_rights::kSynchronize | event_rights::kReadControl;

// The event's security descriptor (SDDL): owned by the administrators group; the system and
// administrators in full; authenticated users kStopSignalUsersAccess; nobody else anything.
std::string StopSignalDescriptor();

// Whether a program obeys an event of this owner (SID text): the system or the administrators
// group only.
bool TrustStopSignalOwner(const char* ownerSid);
