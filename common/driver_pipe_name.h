// The driver host's pipe name: one host per signed-in user, so the name carries the session the
// host and its clients run in. Host and clients build it here, never on their own.
#pragma once

#include <cstdint>
#include <string>

// "\\.\pipe\T63JOY.<session>", the session in decimal: "\\.\pipe\T63JOY.1".
std::string DriverPipeName(std::uint32_t session);

// Reads a session number written in decimal (1 to 10 digits, nothing else, at most 4294967295).
// 1 and `*session` set, or 0 and `*session` left alone.
int ParseSessionNumber(const char* text, std::uint32_t* session);
