// Who may open the driver host's pipe: the user the host runs as and the system, nobody else. A
// host serves one signed-in user; other users, anonymous callers and administrators in their own
// right are left out. Written as a security descriptor's text (SDDL), which the Win32 front turns
// into the pipe's security attributes.
#pragma once

#include <string>

// "D:P(A;;FA;;;<user>)(A;;FA;;;SY)": a protected list of two entries with every file right, the
// right to make more instances of the pipe included. Empty when `userSid` is not a SID's text.
std::string PipeAccessDescriptor(const char* userSid);
