// The driver host's own pipe name, published in the user's HKEY_CURRENT_USER for the user's
// clients when the plain name was held by another server (common/driver_pipe_name.h).
#pragma once

#include <cstdint>
#include <string>

// The value published for `session`; empty when there is none.
std::string ReadPublishedPipeName(std::uint32_t session);
// Publishes `name` for `session` under the volatile key (only it volatile, the settings key
// above it ordinary: common/win32/session_key.h). False when it could not be written.
bool PublishPipeName(std::uint32_t session, const std::string& name);
// Removes the value of `session` when it is still `name` (another host may have published since);
// with an empty `name`, whatever it is.
void WithdrawPipeName(std::uint32_t session, const std::string& name);
// A name of the host's own for `session`, its suffix from the system's cryptographic random
// source. False when the source fails.
bool RandomPipeName(std::uint32_t session, std::string* name);
