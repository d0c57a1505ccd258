// The driver host's pipe name: one host per signed-in user, so the name carries the session the
// host and its clients run in. Host and clients build it here, never on their own.
// Pipe names are one namespace for the whole machine, and anyone may make a name first. A host
// whose plain name is held by a server that is not its user's own host comes up under a name
// nobody can foretell, the plain one followed by a random suffix, and publishes it where only its
// user may write; its user's clients look there first.
#pragma once

#include <cstdint>
#include <string>

// "\\.\pipe\T63JOY.<session>", the session in decimal: "\\.\pipe\T63JOY.1".
std::string DriverPipeName(std::uint32_t session);

// Reads a session number written in decimal (1 to 10 digits, nothing else, at most 4294967295).
// 1 and `*session` set, or 0 and `*session` left alone.
int ParseSessionNumber(const char* text, std::uint32_t* session);

// Bytes of randomness in a host's own name: 128 bits, from the system's cryptographic source.
inline constexpr std::uint32_t kPipeSuffixBytes = 16;

// "\\.\pipe\T63JOY.<session>.<suffix>", the suffix the bytes in lower-case hexadecimal.
std::string DriverPipeNameWithSuffix(std::uint32_t session,
                                     const std::uint8_t (&suffix)[kPipeSuffixBytes]);

// The session of a plain name as DriverPipeName builds it: 1 and `*session` set, else 0.
int PlainPipeSession(const char* name, std::uint32_t* session);

// Where the host publishes its own name: a volatile subkey of the user's settings key
// (HKEY_CURRENT_USER, which only the user and the administrators may change; gone at sign-out),
// one string value per session, named by the session in decimal.
inline constexpr const char kPublishedPipeKey[] =
    "SOFTWARE\\Zolvan\\Brannoc 2\\CurrentVersion\\HostPipe";

// The names a client of `session` tries, in order, given the value published for it (null or
// empty when there is none): the published name first, when it is the host's own name for that
// session (DriverPipeNameWithSuffix's form, nothing else), then the plain name. Each must still
// pass the client's check of the server. Returns how many were written to `names` (1 or 2).
int PipeNamesToTry(std::uint32_t session, const char* published, std::string (&names)[2]);

// What a starting host does with the names, given what it found.
enum class HostPipeChoice {
  kServePlain,   // the plain name is free: serve it
  kAlreadyRuns,  // its user's own host of this session answers already: end
  kServeOwn,     // the plain name is held by another server: serve under a name of its own
};
// `ownHostAnswers`: a server of the names PipeNamesToTry gives passes the client's check and
// answers the link's protocol. `plainFree`: the plain name could be made.
HostPipeChoice ChooseHostPipe(bool ownHostAnswers, bool plainFree);
